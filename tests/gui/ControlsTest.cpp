/*
 * Drives the kit's controls with synthetic Qt Test mouse and key events and checks their
 * properties or their rendered pixels. It covers the press-time action, per-state colours and
 * image/title insets of LMRButton, and the tint of the bordered button. It also covers address
 * forwarding and the label of the separator view, the tag view's text and placement, and what the
 * switch reports after taps, keys, drags and programmatic changes. Some widgets are built
 * standalone; others live under a RecordingViewController shown through showWithRoot, so they get
 * a real window for pointer events. The last test renders each picture or title button alone at
 * rest, under the pointer and pressed, and compares the pressed image with the rest image scaled
 * by PlainButton::pressedOpacity.
 */
#include "GuiTest.h"

#include "gui/kit/Colors.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/LMRBorderedButton.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRSeparatorView.h"
#include "gui/kit/LMRShareSheetViewController.h"
#include "gui/kit/LMRSwitch.h"
#include "gui/kit/LMRTagView.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/kit/LinkButton.h"
#include "gui/kit/PlainButton.h"
#include "gui/kit/StyledTextLabel.h"

#include "core/platform/Localization.h"

#include <QLabel>
#include <QTest>
#include <QWindow>

using namespace quillo;
using namespace quillo::test;

namespace {
class ControlsTest : public GuiTest {};

// Records every URL handed to openWeb, in call order, so a test can tell whether the separator
// forwarded its address and how many times. Deriving from QObject as well lets the test destroy it
// and then see the separator's delegate() read null.
class RecordingSeparatorDelegate : public QObject, public LMRSeparatorViewDelegate {
public:
    void openWeb(const QUrl& url) override { opened.append(url); }
    QList<QUrl> opened;
};

// A 20 x 20 opaque white picture; only its presence matters, since no test looks at its pixels.
QImage icon() {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}
} // namespace

TEST_F(ControlsTest, TheButtonActionRunsOnPressNotOnRelease) {
    int runs = 0;
    LMRButton button(QStringLiteral("Go"), [&](LMRButton* sender) {
        EXPECT_EQ(sender->buttonTitle(), "Go");
        ++runs;
    });
    button.resize(100, 40);
    // The press alone must run the action once, and the release must not run it a second time, so
    // runs stays at 1 across both events.
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    LMRButton silent(QStringLiteral("Nothing"), {});
    silent.resize(100, 40);
    // There is no assertion here: a click on a button with an empty action only has to return
    // without calling anything.
    QTest::mouseClick(&silent, Qt::LeftButton); // no action: nothing happens
}

TEST_F(ControlsTest, ButtonColoursPerState) {
    LMRButton button(QStringLiteral("Go"), {});
    EXPECT_EQ(button.cornerRadius(), 0) << "reads 0 until set, although the corners are rounded";
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::white));

    button.setTitleHighlightColor(Qt::red);
    button.setTitleDisabledColor(Qt::gray);
    button.setTitleNormalColor(Qt::blue);
    EXPECT_EQ(button.titleHighlightColor(), QColor(Qt::red)) << "the property keeps its value";
    // setTitleNormalColor, called last, also replaced the colour used for the pressed state,
    // although titleHighlightColor() still reads red; setting the highlight colour again restores
    // red for the pressed title.
    button.setDown(true);
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::blue)) << "the normal colour overwrote it";
    button.setTitleHighlightColor(Qt::red);
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::red));

    button.setBackgroundNormalColor(Qt::green);
    EXPECT_EQ(button.currentBackgroundColor(), QColor(Qt::green))
        << "a state without its own background shows the normal one";
    button.setBackgroundHighlightColor(Qt::darkGreen);
    EXPECT_EQ(button.currentBackgroundColor(), QColor(Qt::darkGreen));
    button.setDown(false);
    // Disabled, the title shows blue rather than the gray set earlier, because the later normal
    // colour replaced that state too; with no disabled background of its own, the background falls
    // back to the normal green.
    button.setEnabled(false);
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::blue));
    EXPECT_EQ(button.currentBackgroundColor(), QColor(Qt::green));
}

TEST_F(ControlsTest, ImageAndTitleInsetsAreSetNotShiftedOnEachChange) {
    // The automatic insets when both a picture and a title are present: -10 on the image's left
    // and -10 on the title's right.
    const ButtonContentLayout::Insets apart{QMarginsF(-10, 0, 0, 0), QMarginsF(0, 0, -10, 0)};
    LMRButton button(QStringLiteral("Share"), icon(), {});
    EXPECT_EQ(button.imageAndTitleInsets(), apart);
    // Setting the title or the picture again must recompute the same two insets. Adding another
    // -10 on each change would give -20, then -30, and fail this check.
    button.setButtonTitle(QStringLiteral("Share again"));
    button.setButtonImage(icon());
    EXPECT_EQ(button.imageAndTitleInsets(), apart);
    // A null QImage counts as no picture, so the automatic insets drop back to all zero margins.
    button.setButtonImage(QImage());
    EXPECT_EQ(button.imageAndTitleInsets(), ButtonContentLayout::Insets{});

    // Exact insets replace the automatic ones for good.
    const ButtonContentLayout::Insets exact{QMarginsF(-16, 0, 0, 0), QMarginsF()};
    button.setImageAndTitleInsets(exact);
    button.setButtonImage(icon());
    button.setButtonTitle(QStringLiteral("Share once more"));
    EXPECT_EQ(button.imageAndTitleInsets(), exact);
}

TEST_F(ControlsTest, TheBorderedButtonsTintColoursOutlineAndTitle) {
    LMRBorderedButton button(QStringLiteral("Retry"), {});
    // An untinted bordered button has no valid border colour, and its defaults are a border width
    // of 1 and a corner radius of 2.5.
    EXPECT_FALSE(button.borderColor().isValid());
    EXPECT_EQ(button.borderWidth(), 1);
    EXPECT_EQ(button.cornerRadius(), 2.5);
    // The tint sets the border colour, and it still colours the title once the button is disabled.
    button.setTintColor(Qt::magenta);
    EXPECT_EQ(button.borderColor(), QColor(Qt::magenta));
    button.setEnabled(false);
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::magenta));
}

TEST_F(ControlsTest, TheSeparatorOpensItsAddressOnlyWithAnAddressAndALiveDelegate) {
    LMRSeparatorView separator;
    separator.resize(300, 20);
    separator.setString(QStringLiteral("Privacy policy"));
    auto delegate = std::make_unique<RecordingSeparatorDelegate>();
    separator.setDelegate(delegate.get());
    // The press at (2, 2) lands near the corner, away from the centred text. With a delegate set
    // but no URL, nothing is forwarded.
    QTest::mousePress(&separator, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(delegate->opened.isEmpty()) << "no address yet";

    const QUrl policy(QStringLiteral("https://quillo.app/privacy"));
    separator.setUrl(policy);
    // Anywhere on the separator, not only on its text.
    QTest::mousePress(&separator, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(delegate->opened, (QList<QUrl>{policy}));

    delegate.reset();
    EXPECT_EQ(separator.delegate(), nullptr) << "held weakly";
    // This press comes after the delegate was destroyed; it has no assertion and only has to run
    // without reaching the deleted object.
    QTest::mousePress(&separator, Qt::LeftButton, {}, QPoint(2, 2));
}

TEST_F(ControlsTest, TheSeparatorLabelFollowsTheText) {
    LMRSeparatorView separator;
    separator.setTintColor(Qt::red);
    separator.resize(300, 20);
    separator.setString(QStringLiteral("or"));
    StyledTextLabel* label = separator.separatorLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->styledText().string(), "or");
    // The tint colour set before the text becomes the colour attribute of the label's styled text,
    // converted through Colors::color.
    EXPECT_EQ(label->styledText().attributesAt(0).color, Colors::color(Qt::red));
    EXPECT_EQ(label->geometry().center().x(), separator.rect().center().x());

    separator.setString(QStringLiteral("or sign in with"));
    EXPECT_EQ(separator.separatorLabel()->styledText().string(), "or sign in with");
    // The size hint takes the widget's current width, 300, and some positive height from the
    // label.
    EXPECT_EQ(separator.sizeHint().width(), 300);
    EXPECT_GT(separator.sizeHint().height(), 0);

    // Clearing the attributed string deletes the label child outright, rather than only emptying
    // it, and the height hint drops to 0.
    separator.setSeparatorAttributedString(std::nullopt);
    EXPECT_EQ(separator.separatorLabel(), nullptr);
    EXPECT_EQ(separator.findChild<StyledTextLabel*>(), nullptr);
    EXPECT_EQ(separator.sizeHint().height(), 0);
}

TEST_F(ControlsTest, OnlyTheNewTagIsStyled) {
    LMRTagView tag;
    // Only the default-constructed tag gets the localized "new" text in the purple colour; the tag
    // built with 7 has empty text.
    EXPECT_EQ(tag.label()->text(), Localization::localizedString(QStringLiteral("new")));
    EXPECT_EQ(tag.label()->palette().color(QPalette::WindowText),
              Colors::qcolor(Color::tavoPurple()));
    LMRTagView other(7);
    EXPECT_TRUE(other.label()->text().isEmpty());

    // The label 5 from the sides and 2.5 from the top and bottom: on whole points, the label
    // takes the points around that place, its centre where the insets put it.
    const QSize label = tag.label()->sizeHint();
    EXPECT_EQ(tag.sizeHint(), label + QSize(10, 5));
    tag.resize(tag.sizeHint());
    tag.show();
    // With a label height h, the tag is h + 5 high and its centre sits at h/2 + 2.5. The label
    // starts at y 2 and is h + 1 high, so its centre is at 2 + (h + 1)/2, which is the same h/2 +
    // 2.5.
    EXPECT_EQ(tag.label()->geometry(), QRect(5, 2, label.width(), label.height() + 1));
    EXPECT_EQ(QRectF(tag.label()->geometry()).center(), QRectF(tag.rect()).center());
}

TEST_F(ControlsTest, TheSwitchReportsOnlyTheLearnersChanges) {
    auto* host = new RecordingViewController;
    showWithRoot(host);
    auto* control = new LMRSwitch(host);
    control->move(20, 20);
    control->show();
    QList<bool> reported;
    QObject::connect(control, &LMRSwitch::clicked, control, [&](bool on) { reported << on; });

    // The tap turns the switch on and starts the slide. waitFor then lets the knob reach position
    // 1 before the next step.
    tap(control);
    EXPECT_TRUE(control->isOn());
    EXPECT_TRUE(control->isSliding());
    EXPECT_TRUE(waitFor([control] { return control->knobPosition() == 1; }));
    control->setFocus();
    // Space on the focused switch toggles it like a click, so it turns off and a second report,
    // false, is added.
    QTest::keyClick(control, Qt::Key_Space);
    EXPECT_FALSE(control->isOn());

    // A drag decides by where the knob is let go; one that ends where it began changes nothing.
    const auto drag = [control](int from, int to) {
        QWidget* top = control->window();
        // Points are taken at y 15 inside the switch and mapped to the top-level widget, because
        // the events go to its QWindow.
        const auto at = [&](int x) { return control->mapTo(top, QPoint(x, 15)); };
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at(from));
        // The intermediate move takes the knob through a midpoint, so the release comes at the end
        // of a real drag rather than right after a bare press.
        QTest::mouseMove(top->windowHandle(), at((from + to) / 2));
        QTest::mouseMove(top->windowHandle(), at(to));
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at(to));
    };
    drag(10, 45);
    EXPECT_TRUE(control->isOn());
    // The knob moves 10 points left but is let go still on the on side, so the state stays on and
    // nothing is reported.
    drag(40, 30);
    EXPECT_TRUE(control->isOn()) << "let go on the on side";
    EXPECT_TRUE(waitFor([control] { return control->knobPosition() == 1; }));

    // Set from outside: no report, and without animation the knob is there at once.
    control->setOn(false, false);
    EXPECT_EQ(control->knobPosition(), 0);
    control->setOn(true, true);
    EXPECT_TRUE(control->isSliding());
    // Three reports came from the tap, the Space key and the first drag. The second drag and both
    // setOn calls added none.
    EXPECT_EQ(reported, (QList<bool>{true, false, true}));
}

namespace {
// The button as it paints itself, over nothing.
QImage paintedAlone(QWidget* button) {
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed, leaving out DrawWindowBackground, so no background gets into
    // the image and pixels the button leaves untouched stay transparent.
    button->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// How far the dimmed picture is from the shown one drawn at the opacity: the largest difference
// of a channel over all pixels.
int distanceFromOpacity(const QImage& dimmed, const QImage& shown, double opacity) {
    int largest = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb expected = shown.pixel(x, y);
            const QRgb actual = dimmed.pixel(x, y);
            // Each of the four 8-bit channels.
            for (const int shift : {0, 8, 16, 24}) {
                // The expected channel is the rest pixel's channel times the opacity, rounded; for
                // example, 200 at 0.5 expects 100, and an actual value of 101 gives a distance of
                // 1.
                const int scaled = qRound(int((expected >> shift) & 0xff) * opacity);
                largest = std::max(largest, std::abs(int((actual >> shift) & 0xff) - scaled));
            }
        }
    }
    return largest;
}
} // namespace

// The buttons that are only a picture, a title or both look alike whatever the desktop's style:
// the pointer over them changes nothing, and pressed they are dimmed as a whole, with no frame.
TEST_F(ControlsTest, PictureAndTitleButtonsOnlyDimWhilePressed) {
    auto* host = new RecordingViewController;
    showWithRoot(host);
    auto* sheet = new LMRShareSheetViewController(
        {QUrl(QStringLiteral("https://quillo.app")), {}, QStringLiteral("Learning with Quillo")},
        {}, host);
    auto* browser =
        new LMRWebBrowserViewController(QUrl(QStringLiteral("https://quillo.invalid/terms")), host);
    // Both screens are loaded and laid over the host's whole rect, so whichever one is raised
    // receives the pointer where its button sits.
    for (LMRViewController* screen : std::initializer_list<LMRViewController*>{sheet, browser}) {
        screen->loadViewIfNeeded();
        screen->setGeometry(host->rect());
        screen->show();
    }
    auto* back = new ImageButton(QStringLiteral("nav-back"), host);
    auto* link = new LinkButton(host);
    link->setText(QStringLiteral("Forgot password?"));
    link->setTitleColor(Qt::blue);
    for (QWidget* button : {static_cast<QWidget*>(back), static_cast<QWidget*>(link)}) {
        button->resize(button->sizeHint());
        button->show();
    }
    processEvents();

    // Each in front in its turn, where the pointer goes.
    const struct {
        const char* name;
        QWidget* front;
        QAbstractButton* button;
    } cases[] = {
        {"shareTargetTwitter", sheet,
         sheet->findChild<QAbstractButton*>(QStringLiteral("shareTargetTwitter"))},
        {"shareTargetCopy", sheet,
         sheet->findChild<QAbstractButton*>(QStringLiteral("shareTargetCopy"))},
        {"browserDoneButton", browser,
         browser->findChild<QAbstractButton*>(QStringLiteral("browserDoneButton"))},
        {"ImageButton", back, back},
        {"LinkButton", link, link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        // The widget holding the button is raised so that the move below reaches this button and
        // not one of the others lying on top of it.
        c.front->raise();
        const QImage atRest = paintedAlone(c.button);
        QWindow* window = c.button->window()->windowHandle();
        QTest::mouseMove(window, c.button->mapTo(c.button->window(), c.button->rect().center()));
        // The test waits for underMouse() so that any hover state has taken effect before the
        // painting is compared with the rest image.
        ASSERT_TRUE(waitFor([&] { return c.button->underMouse(); }));
        EXPECT_EQ(paintedAlone(c.button), atRest) << "the pointer over it";
        c.button->setDown(true);
        const QImage pressed = paintedAlone(c.button);
        EXPECT_NE(pressed, atRest);
        // The pressed image must differ from the rest image yet stay within 1 per channel of it
        // scaled by pressedOpacity. That tolerance leaves room only for rounding, so no frame or
        // tint may be added.
        EXPECT_LE(distanceFromOpacity(pressed, atRest, PlainButton::pressedOpacity), 1);
        c.button->setDown(false);
        // The pointer is parked in the window's bottom-right corner so that the next case starts
        // with no hover left on this button.
        QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
    }
}
