/*
 * Tests the lesson's module views one at a time (paragraph labels, gaps, links, input fields, code
 * modules, run buttons, output cards and option cards) and, through whole lesson screens, how
 * links open and how a slanted word draws. Each view is built from elements the small helpers
 * make, placed at the top of a host controller by show, and given RecordingModuleOwner or
 * RecordingOptionsOwner as delegate, which log each call as text or as a number so a test can
 * compare the full sequence. LessonLinkTest writes its own small bundle before loading it, and
 * SlantedWordTest opens a course from the shared tutorial service.
 */
#include "GuiTest.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/kit/StyledTextLabel.h"
#include "gui/player/CodeModuleView.h"
#include "gui/player/CodeOutputModuleView.h"
#include "gui/player/FontMetricsTextMeasurer.h"
#include "gui/player/LessonFeedbackBannerView.h"
#include "gui/player/LessonParserLabel.h"
#include "gui/player/LessonViewController.h"
#include "gui/player/MultipleChoiceModuleView.h"
#include "gui/player/MultipleChoiceTableViewCell.h"
#include "gui/player/NoMenuControllerTextField.h"
#include "gui/player/RunButton.h"
#include "gui/player/SelectionModuleView.h"
#include "gui/player/SelectionOptionsView.h"
#include "gui/player/SelectionViewCollectionViewCell.h"
#include "gui/player/SolveButtonView.h"
#include "gui/player/TextModuleLabelView.h"
#include "gui/player/TextModuleView.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/TutorialService.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLessonParser.h"
#include "core/content/LMRModuleCode.h"
#include "core/content/LMRModuleElementBreak.h"
#include "core/content/LMRModuleElementInputField.h"
#include "core/content/LMRModuleElementLink.h"
#include "core/content/LMRModuleElementOutput.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleElementText.h"
#include "core/content/LMRTutorial.h"
#include "core/style/DeviceProfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>
#include <QTextBoundaryFinder>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// Every event a text or code module view sends, in order.
class RecordingModuleOwner final : public QObject, public CodeModuleView::Delegate {
public:
    // Each call is logged with its argument: "open " with the address, "edit " with the field's
    // text after the edit, or "run " with the input in brackets so its blanks stay visible.
    void openURLWithUrl(const QUrl& url) override { calls << u"open "_s + url.toString(); }
    void textFieldDidChangeWithTextField(NoMenuControllerTextField* field) override {
        calls << u"edit "_s + field->text();
    }
    void returnWasPressed() override { calls << u"return"_s; }
    void clearSelection() override { calls << u"clearSelection"_s; }
    void runCodeWith(const QString& input) override { calls << u"run ["_s + input + u']'; }

    QStringList calls;
};

// Logs the number of each option chosen, in order.
class RecordingOptionsOwner final : public QObject, public SelectionOptionsViewDelegate {
public:
    void optionWasSelected(const LMRModuleElementSelectionOption& option) override {
        chosen << option.number();
    }
    QList<qint64> chosen;
};

// Code font in the lesson's default colour, shared by code(), option() and the outputs the tests
// build.
const TextAttributes kCode{Font::code(), Color::lessonViewColorForDefault()};

// A run in the 16-point book font, with default values for the other attributes.
std::shared_ptr<LMRModuleElement> text(const QString& string) {
    return std::make_shared<LMRModuleElementText>(StyledText(string, {Font::bookWithSize(16), {}}));
}
std::shared_ptr<LMRModuleElement> code(const QString& string) {
    return std::make_shared<LMRModuleElementText>(StyledText(string, kCode));
}
// Passing std::nullopt makes a link without an address.
std::shared_ptr<LMRModuleElement> link(const QString& string, std::optional<QUrl> url) {
    return std::make_shared<LMRModuleElementLink>(StyledText(string), std::move(url));
}
// A selection gap with a single option, numbered 1, whose flag is set.
std::shared_ptr<LMRModuleElement> gap() {
    return std::make_shared<LMRModuleElementSelection>(
        QList<LMRModuleElementSelectionOption>{{StyledText(u"1"_s), 1, true}});
}

LMRModuleElementSelectionOption option(const QString& string, qint64 number) {
    // The flag is set only for number 1.
    return {StyledText(string, kCode), number, number == 1};
}

// Whether the text breaks between graphemes at `position`.
bool isGraphemeBoundary(const QString& text, qsizetype position) {
    // QTextBoundaryFinder counts the start and the end of the text as boundaries.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

} // namespace

class LessonModuleViewsTest : public GuiTest {
protected:
    // The host is shown once per test and parents every view that show() places.
    void SetUp() override {
        GuiTest::SetUp();
        host = new RecordingViewController;
        showWithRoot(host);
    }

    // Puts the view on screen at the top of the window.
    template <typename View> View* show(View* view) {
        // Made a Qt child of the host so the host owns it; the event pass lets layout run before
        // the test reads geometry.
        view->setParent(host);
        view->move(0, 0);
        view->show();
        processEvents();
        return view;
    }

    RecordingViewController* host = nullptr;
    // A plain member, so its log starts empty in each test.
    RecordingModuleOwner owner;
};

// Whatever the text (long words, emoji sequences, combining marks), the labels keep every
// grapheme whole, stay inside the margins unless a single grapheme is wider than the line, and
// lose nothing but the spaces that open a wrapped line.
TEST_F(LessonModuleViewsTest, TheLabelsOfAParagraphStayInsideTheLineAndKeepGraphemesWhole) {
    const QString paragraph =
        u"Supercalifragilisticexpialidocious_identifiers_are_longer_than_a_line "
        u"e\u0301te\u0301 \U0001F469\u200D\U0001F4BB\U0001F469\u200D\U0001F4BB\U0001F469\u200D"
        u"\U0001F4BB\U0001F469\u200D\U0001F4BB\U0001F469\u200D\U0001F4BB and some words that "
        u"wrap onto the next lines"_s;
    // 160 points wide, so most of the paragraph wraps.
    const double width = 160;
    auto* view = show(new TextModuleView(width, {text(paragraph), code(u"let x = 42"_s)}));

    QString joined;
    double lowest = 0;
    for (const TextModuleLabelView* label : view->labels()) {
        const QString piece = label->text().string();
        ASSERT_FALSE(piece.isEmpty());
        const QString whole = paragraph + u"let x = 42"_s;
        // Searching from the end of the text matched so far keeps the labels in reading order; a
        // piece not found fails the test.
        const qsizetype at = whole.indexOf(piece, joined.size());
        ASSERT_GE(at, 0) << piece.toStdString();
        // Both ends of each label must fall between graphemes.
        EXPECT_TRUE(isGraphemeBoundary(whole, at)) << piece.toStdString();
        EXPECT_TRUE(isGraphemeBoundary(whole, at + piece.size())) << piece.toStdString();
        // joined grows to the end of each piece found, including anything skipped before it.
        joined = whole.left(at + piece.size());
        // toNextBoundary from position 0 returns the end of the first grapheme; when that is the
        // piece's size, the piece is a single grapheme, which may be wider than the line and is
        // exempt from the margin check.
        const bool oneGrapheme =
            QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, piece).toNextBoundary() ==
            piece.size();
        if (!oneGrapheme) {
            // 14-point margins with one pixel of rounding allowed on each side.
            EXPECT_GE(label->x(), 14 - 1);
            EXPECT_LE(label->geometry().right(), int(width) - 14 + 1) << piece.toStdString();
        }
        // Tracks one past the lowest label row.
        lowest = std::max(lowest, double(label->geometry().bottom() + 1));
    }
    QString expected = paragraph + u"let x = 42"_s;
    // Spaces are stripped from both strings in place, so only the spaces at wrap points may go
    // missing.
    EXPECT_EQ(joined.remove(u' '), expected.remove(u' '));
    // Within one point of 7 below the lowest label.
    EXPECT_NEAR(view->height(), lowest + 7, 1) << "the space below the last line on a phone";
}

TEST_F(LessonModuleViewsTest, ChoosingALongerTextWidensTheGapAndReflowsTheLine) {
    auto* view = show(new TextModuleView(375, {code(u"print("_s), gap(), code(u")"_s)}));
    view->setDelegate(&owner);
    SelectionModuleView* selection = view->selectionModuleView();
    ASSERT_NE(selection, nullptr);
    // The placeholder gap is 48 wide.
    EXPECT_EQ(selection->width(), 48) << "the placeholder takes the smallest gap";
    // Read afresh each time, since a new layout may replace the labels.
    auto closing = [&] { return view->labels().last(); };
    // The closing label starts one past the gap's last column, with no space between.
    EXPECT_EQ(closing()->x(), selection->geometry().right() + 1);

    view->setSelectionText(StyledText(u"\"Good morning!\""_s, kCode));
    EXPECT_EQ(selection->shownText().string(), u"\"Good morning!\""_s);
    EXPECT_GT(selection->width(), 48);
    EXPECT_EQ(closing()->x(), selection->geometry().right() + 1) << "the line flows around it";

    // A tap puts the placeholder back before the owner hears of it.
    tap(selection);
    // The owner's single call and the reset gap are checked together after the tap.
    EXPECT_EQ(owner.calls, QStringList{u"clearSelection"_s});
    EXPECT_EQ(selection->shownText().string(), u"?"_s);
    EXPECT_EQ(selection->width(), 48);
    EXPECT_EQ(closing()->x(), selection->geometry().right() + 1);
}

TEST_F(LessonModuleViewsTest, OnlyALinkWithAnAddressReachesTheOwner) {
    auto* view =
        show(new TextModuleView(375, {link(u"the guide"_s, QUrl(u"https://quillo.invalid/guide"_s)),
                                      text(u" and "_s), link(u"nowhere"_s, std::nullopt)}));
    view->setDelegate(&owner);
    const QList<TextModuleLabelView*> labels = view->labels();
    // Two links and the plain text between them, one label each.
    ASSERT_EQ(labels.size(), 3);
    tap(labels[0]);
    tap(labels[1]);
    tap(labels[2]);
    // The plain text and the link without an address log nothing.
    EXPECT_EQ(owner.calls, QStringList{u"open https://quillo.invalid/guide"_s});
}

TEST_F(LessonModuleViewsTest, TabReachesTheLinksThatOpenAndTheGapInReadingOrder) {
    const QUrl after(u"https://quillo.invalid/after"_s);
    auto* view = show(new TextModuleView(
        375, {link(u"before"_s, QUrl(u"https://quillo.invalid/before"_s)), gap(),
              link(u"after"_s, after), text(u" and "_s), link(u"nowhere"_s, std::nullopt)}));
    // What Tab reaches in the view, in order: a label by its text, the gap as "gap".
    const auto stops = [view] {
        QStringList reached;
        for (QWidget* widget : KeyboardFocus::stopsIn(view)) {
            const auto* label = qobject_cast<TextModuleLabelView*>(widget);
            // Labels by their text; other widgets by object name, which for the gap is
            // "selectionModule".
            reached << (label ? label->text().string() : widget->objectName());
        }
        return reached;
    };
    // Before a delegate is set, links are no stops at all.
    EXPECT_EQ(stops(), QStringList{u"selectionModule"_s}) << "no owner to open the links yet";

    view->setDelegate(&owner);
    // The link without an address never becomes a stop.
    const QStringList inReadingOrder{u"before"_s, u"selectionModule"_s, u"after"_s};
    EXPECT_EQ(stops(), inReadingOrder);
    // A chosen option lays the labels out anew.
    view->setSelectionText(StyledText(u"a longer choice"_s));
    EXPECT_EQ(stops(), inReadingOrder);

    // Return and Space open the link as a tap does, and the keyboard's focus shows.
    TextModuleLabelView* afterLabel = nullptr;
    for (TextModuleLabelView* label : view->labels()) {
        if (label->text().string() == u"after"_s)
            afterLabel = label;
    }
    ASSERT_NE(afterLabel, nullptr);
    // Focused as Tab would, the focus the ring is drawn for.
    afterLabel->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(showsFocusRing(afterLabel));
    QTest::keyClick(afterLabel, Qt::Key_Return);
    QTest::keyClick(afterLabel, Qt::Key_Space);
    // QStringList(2, s) is two copies: one open for Return and one for Space.
    EXPECT_EQ(owner.calls, QStringList(2, u"open "_s + after.toString()));
    afterLabel->clearFocus();
    EXPECT_FALSE(showsFocusRing(afterLabel));
}

TEST_F(LessonModuleViewsTest, EveryEditAndReturnOfTheInputReachTheOwner) {
    auto* view = show(new TextModuleView(
        375, {text(u"The keyword is "_s), std::make_shared<LMRModuleElementInputField>()}));
    view->setDelegate(&owner);
    // The inline input field makes the paragraph interactive.
    ASSERT_TRUE(view->interactiveInputFieldPresent());
    InputModuleView* input = view->inputModuleView();
    // The input box is 100 wide and at least 24 high.
    EXPECT_EQ(input->width(), 100);
    EXPECT_GE(input->height(), 24);
    EXPECT_EQ(view->height(), input->geometry().bottom() + 1 + 25) << "room below for a run button";
    NoMenuControllerTextField* field = input->textField();
    // The field has no context menu.
    EXPECT_EQ(field->contextMenuPolicy(), Qt::NoContextMenu);

    field->setFocus();
    QTest::keyClicks(field, u"le"_s);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    // Each key gives one edit call carrying the text after it; Return gives its own call.
    EXPECT_EQ(owner.calls, (QStringList{u"edit l"_s, u"edit le"_s, u"edit l"_s, u"return"_s}));
}

// The columns of the field's picture that are painted in the caret's colour from top to bottom
// of the text line.
QList<int> caretColumns(NoMenuControllerTextField* field) {
    // The field as drawn at this moment.
    const QImage picture = field->grab().toImage();
    // The cursor rectangle gives the rows of the text line in the field's coordinates.
    const QRect line = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QList<int> columns;
    for (int x = 0; x < picture.width(); ++x) {
        bool solid = true;
        // Rows within 2 pixels of the line's top and bottom are skipped; a column counts only if
        // every remaining row is exactly the caret colour.
        for (int y = line.top() + 2; y < line.bottom() - 2 && solid; ++y)
            solid = picture.pixelColor(x, y) == QColor(0xEB, 0x3B, 0x50);
        if (solid)
            columns << x;
    }
    return columns;
}

// A window that was never made active still takes the keys, but a field in it has no real focus
// and draws no caret: a click on the field makes its window active. The caret then shows at
// once, in the input's colour, and follows a long answer within the box.
TEST_F(LessonModuleViewsTest, TheCaretShowsOnAClickAndStaysInViewAlongALongAnswer) {
    auto* view = show(new TextModuleView(
        375, {text(u"The greeting is "_s), std::make_shared<LMRModuleElementInputField>()}));
    NoMenuControllerTextField* field = view->inputModuleView()->textField();
    // Another window is made active first, so the test window is inactive when the field is
    // tapped.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    tap(field);
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    EXPECT_FALSE(caretColumns(field).isEmpty()) << "the empty field shows its caret";

    QTest::keyClicks(field, u"let greeting = \"Good morning, world\""_s);
    const QList<int> atEnd = caretColumns(field);
    ASSERT_FALSE(atEnd.isEmpty());
    // After a long answer the caret lies in the right half, so the text before it is in view, yet
    // within the field.
    EXPECT_GT(atEnd.first(), field->width() / 2) << "the text before the caret shows";
    EXPECT_LT(atEnd.last(), field->width());
    QTest::keyClick(field, Qt::Key_Home);
    const QList<int> atStart = caretColumns(field);
    ASSERT_FALSE(atStart.isEmpty());
    // Home brings the caret into the first quarter.
    EXPECT_LT(atStart.last(), field->width() / 4);
}

// The run button follows every edit; Return runs any text but leaves the button off for a lone
// blank; an empty input never runs.
TEST_F(LessonModuleViewsTest, TheRunButtonFollowsTheInputAndRunsWhatWasTyped) {
    auto module = std::make_shared<LMRModuleCode>(
        LMRModuleElements{code(u"let name = "_s), std::make_shared<LMRModuleElementInputField>()},
        LMRModuleVisibilityAlways);
    auto* view = show(new CodeModuleView(375, module));
    view->setDelegate(&owner);
    LMRButton* run = view->runButton();
    ASSERT_NE(run, nullptr);
    // A 50 × 50 button.
    EXPECT_EQ(run->size(), QSize(50, 50));
    // Both sides add one, so this holds when the button's centre row is the card's last row.
    EXPECT_EQ(run->geometry().center().y() + 1, view->textModuleView()->geometry().bottom() + 1)
        << "the button straddles the card's lower border";
    NoMenuControllerTextField* field = view->textModuleView()->inputModuleView()->textField();
    field->setFocus();

    // Each step names an action, the run button's state after it, and the calls it logs.
    struct Step {
        const char* action;
        bool enabled;
        QStringList calls;
    };
    // Traced: Return on an empty field runs nothing; "a" enables, backspace to empty disables, so
    // the tap does nothing; a lone space enables, then Return runs with " " and turns the button
    // off; after " x" the button stays on through its own runs.
    const Step steps[] = {
        {"return", false, {}},
        {"type a", true, {u"edit a"_s}},
        {"backspace", false, {u"edit "_s}},
        {"tap", false, {}},
        {"type  ", true, {u"edit  "_s}},
        {"return", false, {u"run [ ]"_s}},
        {"tap", false, {}},
        {"type x", true, {u"edit  x"_s}},
        {"tap", true, {u"run [ x]"_s}},
        // The focused button runs with Return and with Space.
        {"button Return", true, {u"run [ x]"_s}},
        {"button Space", true, {u"run [ x]"_s}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        // Each step's log is checked on its own.
        owner.calls.clear();
        const QString action = QString::fromLatin1(step.action);
        // The "type" actions fall to the last branch, where mid(5) drops the "type " prefix, so
        // "type  " types one space.
        if (action == u"return")
            QTest::keyClick(field, Qt::Key_Return);
        else if (action == u"backspace")
            QTest::keyClick(field, Qt::Key_Backspace);
        else if (action == u"tap")
            tap(run);
        else if (action == u"button Return")
            QTest::keyClick(run, Qt::Key_Return);
        else if (action == u"button Space")
            QTest::keyClick(run, Qt::Key_Space);
        else
            QTest::keyClicks(field, action.mid(5));
        EXPECT_EQ(run->isEnabled(), step.enabled);
        EXPECT_EQ(owner.calls, step.calls);
    }
}

TEST_F(LessonModuleViewsTest, TheRunButtonOfTheKitHasItsDeviceSizeAndFadesWhileHeld) {
    // Expected size and corner radius for each device profile.
    const struct {
        DeviceProfile profile;
        QSize size;
        double cornerRadius;
    } devices[] = {{DeviceProfile::phone(), {78, 32}, 2}, {DeviceProfile::tablet(), {100, 54}, 3}};
    for (const auto& device : devices) {
        // The profile is set before the button is made and before the radius is read.
        DeviceProfile::setCurrent(device.profile);
        auto* button = show(new RunButton);
        EXPECT_EQ(button->size(), device.size);
        EXPECT_EQ(RunButton::getCornerRadius(), device.cornerRadius);
        // Deleted so the next profile's button is the only one shown.
        delete button;
    }

    // Back to the phone profile for the rest of the test.
    DeviceProfile::setCurrent(DeviceProfile::phone());
    auto* button = show(new RunButton);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    const QColor appColor = Colors::qcolor(Color::appColor());
    // The drawn centre pixel has the app colour; only rgb is compared, so alpha is ignored.
    EXPECT_EQ(button->grab().toImage().pixelColor(button->rect().center()).rgb(), appColor.rgb());

    QTest::mousePress(button, Qt::LeftButton);
    // While pressed, the fill keeps its colour at 0.2 opacity.
    EXPECT_NEAR(button->fillColor().alphaF(), 0.2, 1e-3) << "held down";
    QTest::mouseRelease(button, Qt::LeftButton);
    // Once released, the fill is the full app colour again and one click has fired.
    EXPECT_EQ(button->fillColor().rgba(), appColor.rgba());
    EXPECT_EQ(clicks, 1);

    // Return, Enter and Space each click once: 1 + 3 = 4.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(button, key);
    EXPECT_EQ(clicks, 4);
}

TEST_F(LessonModuleViewsTest, TheFormattingSampleLabelShowsTestOnOneFittedLine) {
    auto* label = show(LessonParserLabel::labelWithStandardFormattedTextForCode());
    // The label shows exactly the parser's standard formatted text.
    EXPECT_EQ(label->styledText(), LMRLessonParser::standardFormattedTextForCode());
    EXPECT_EQ(label->size(), label->sizeHint());
    const QFontMetricsF metrics(Fonts::qfont(Font::bookWithSize(16)));
    // One pixel of rounding allowed.
    EXPECT_GE(label->width(), metrics.horizontalAdvance(u"Test"_s) - 1);
    EXPECT_LT(label->height(), 2 * metrics.height()) << "one line";
}

TEST_F(LessonModuleViewsTest, ACodeModuleWithoutInputIsItsFramedTextAlone) {
    auto module = std::make_shared<LMRModuleCode>(
        LMRModuleElements{code(u"print(\"one\")"_s), std::make_shared<LMRModuleElementBreak>(),
                          code(u"print(\"two\")"_s)},
        LMRModuleVisibilityAlways);
    auto* view = show(new CodeModuleView(375, module));
    // The module passed in is returned as it is.
    EXPECT_EQ(view->module(), module) << "kept for others";
    // With the module cleared there is no run button, and the height is the framed text plus 16
    // points.
    view->setModule(nullptr);
    EXPECT_EQ(view->module(), nullptr);
    EXPECT_EQ(view->runButton(), nullptr);
    EXPECT_EQ(view->height(), view->textModuleView()->height() + 16);
    // Two code lines around a break make two labels.
    EXPECT_EQ(view->textModuleView()->labels().size(), 2);
}

TEST_F(LessonModuleViewsTest, TheOutputCardShowsTheFixedOrTheGivenOutputAndGrowsWithIt) {
    const StyledText fixed(u"Hello, world"_s, kCode);
    auto* card = show(new CodeOutputModuleView(std::make_shared<LMRModuleElementOutput>(
        QList<LMRModuleElementOutputOption>{LMRModuleElementOutputOption(fixed, 0)})));
    // Zero height before any output is shown.
    EXPECT_EQ(card->heightForWidth(359), 0) << "nothing shown yet";

    auto shown = [&] { return card->shownOutput().value_or(StyledText()).string(); };
    // No output given shows the element's fixed output.
    card->showOutput(std::nullopt);
    EXPECT_EQ(shown(), fixed.string());
    const int oneLine = card->heightForWidth(359);
    // One line takes more than 16 + 3 points.
    EXPECT_GT(oneLine, 16 + 3);

    card->hide();
    // An empty output leaves both the text and the hidden state as they were.
    card->showOutput(StyledText());
    EXPECT_EQ(shown(), fixed.string()) << "an empty output changes nothing";
    EXPECT_FALSE(card->isVisible());

    card->showOutput(StyledText(u"a long line of output that cannot fit on one line of the card, "
                                u"so it wraps onto the next"_s,
                                kCode));
    // A non-empty output shows the card again.
    EXPECT_TRUE(card->isVisible());
    EXPECT_GT(card->heightForWidth(359), oneLine);
    card->showOutput(fixed);
    // Back to the fixed text gives the one-line height again.
    EXPECT_EQ(card->heightForWidth(359), oneLine) << "the same room for the shadow every time";
}

TEST_F(LessonModuleViewsTest, TheOutputCardShowsWhatAnswersTheInputOrTheChosenOption) {
    auto card = [&](QList<LMRModuleElementOutputOption> options) {
        return show(
            new CodeOutputModuleView(std::make_shared<LMRModuleElementOutput>(std::move(options))));
    };
    auto shown = [](const CodeOutputModuleView* view) {
        return view->shownOutput().value_or(StyledText()).string();
    };

    // The <print/> mark in the output is replaced by the user input.
    auto* echo = card({{StyledText(u"Hello, <print/>!"_s, kCode), 0}});
    echo->hide();
    echo->showOutputWithUserInput(u"Ada"_s);
    EXPECT_EQ(shown(echo), u"Hello, Ada!"_s);
    EXPECT_TRUE(echo->isVisible());

    auto* answers =
        card({{StyledText(u"one"_s, kCode), 1}, {StyledText(u"error: two"_s, kCode), 2}});
    // The chosen option's number picks the output with that number.
    answers->showOutputWithSelectionOption(option(u"2"_s, 2));
    EXPECT_EQ(shown(answers), u"error: two"_s);
    // Number 3 has no output, so the first output's text is shown.
    answers->showOutputWithSelectionOption(option(u"3"_s, 3));
    EXPECT_EQ(shown(answers), u"one"_s) << "an option without an output of its own: the fixed one";
}

TEST_F(LessonModuleViewsTest, OptionCardsWrapInCentredRowsAndReportTheChoice) {
    // Five short options, then one too long for a single line.
    QList<LMRModuleElementSelectionOption> options;
    for (qint64 number = 1; number <= 5; ++number)
        options << option(u"option %1"_s.arg(number), number);
    options << option(u"an option whose text is far too long to stand on a single line of "
                      u"the bar, so its card wraps it"_s,
                      6);
    auto* view = show(new SelectionOptionsView(options));
    RecordingOptionsOwner chooser;
    view->setDelegate(&chooser);
    // Sized by heightForWidth as a layout would be, then laid out.
    view->resize(375, view->heightForWidth(375));
    processEvents();

    const QList<SelectionViewCollectionViewCell*> cells = view->cells();
    ASSERT_EQ(cells.size(), 6);
    // Rows are centred between the 16-point margins of a 375-point screen.
    int rows = 0;
    // Cells are grouped into rows by equal y; each row runs from first to last.
    for (int first = 0; first < cells.size();) {
        int last = first;
        while (last + 1 < cells.size() && cells[last + 1]->y() == cells[first]->y())
            ++last;
        // left and right are the spaces left inside the 16-point margins: a row from x 40 to 334
        // leaves 24 and 25, within the allowed one point.
        const int left = cells[first]->x() - 16;
        const int right = 375 - 16 - (cells[last]->geometry().right() + 1);
        EXPECT_LE(std::abs(left - right), 1) << "row " << rows;
        EXPECT_GE(left, 0);
        first = last + 1;
        ++rows;
    }
    EXPECT_GE(rows, 3);
    const SelectionViewCollectionViewCell* longest = cells.last();
    // The long card fits within the 343-point content width.
    EXPECT_LE(longest->width(), 375 - 32);
    EXPECT_GT(longest->height(), 2 * cells.first()->height() - 24) << "its text wraps";
    // The bar ends 3 + 16 points below its last card.
    EXPECT_EQ(view->height(), longest->geometry().bottom() + 1 + 3 + 16);

    tap(cells[2]);
    tap(cells[5]);
    // Cells 2 and 5 hold options 3 and 6.
    EXPECT_EQ(chooser.chosen, (QList<qint64>{3, 6}));
}

TEST_F(LessonModuleViewsTest, TheOptionsBarHasWiderMarginsOnWiderScreens) {
    for (const double screenWidth : {375.0, 414.0}) {
        DeviceProfile::setCurrent(DeviceProfile::phone(screenWidth, 736));
        auto* view = show(new SelectionOptionsView({option(u"x"_s, 1)}));
        view->resize(int(screenWidth), view->heightForWidth(int(screenWidth)));
        processEvents();
        // Screens wider than 375 get 24-point margins.
        const int margin = screenWidth > 375 ? 24 : 16;
        const SelectionViewCollectionViewCell* cell = view->cells().first();
        EXPECT_EQ(cell->y(), 16);
        // A single card is centred between the margins: at 375, a 39-wide card sits at 16 + (343 −
        // 39) / 2 = 168.
        EXPECT_EQ(cell->x(), margin + (int(screenWidth) - 2 * margin - cell->width()) / 2);
        // Deleted before the next profile's view is made.
        delete view;
    }
}

TEST_F(LessonModuleViewsTest, AWiggleShakesEveryCardAndASecondOneRestartsIt) {
    const DesignedAnimationDurations designed;
    // Animations advance only when this clock is moved.
    ManualAnimationClock clock;
    auto* view = show(new SelectionOptionsView({option(u"a"_s, 1), option(u"b"_s, 2)}));
    view->resize(375, view->heightForWidth(375));
    view->wiggleOptions();
    for (const auto* cell : view->cells())
        EXPECT_TRUE(cell->isWiggling());
    clock.advanceBy(300);
    // A second wiggle 300 ms in restarts the shake.
    view->wiggleOptions();
    clock.advanceBy(1000);
    EXPECT_TRUE(view->cells().first()->isWiggling()) << "the second shake runs its full time";
    // Advancing by the full length of one shake ends it; waitFor then lets the end reach the
    // cells.
    clock.advanceBy(SelectionViewCollectionViewCell::wiggleRepeats * 2 *
                    SelectionViewCollectionViewCell::wiggleMilliseconds);
    EXPECT_TRUE(waitFor([&] { return !view->cells().first()->isWiggling(); }));
}

// A lesson's links, through the screen: a web address opens in the in-app browser; a mail
// address and a link without one open nothing, in the application or outside it.
class LessonLinkTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A bundle with one course, one chapter and one lesson, whose page holds a web link, a
        // mail link and an anchor with no address.
        const QString bundle = root() + u"/bundle"_s;
        write(bundle + u"/tutorials/tutorials.json"_s,
              R"({"tutorials": [{"id": 800, "title": "Links", "isAvailable": true}]})");
        write(bundle + u"/tutorials/800/800-tutorial.json"_s,
              R"({"tutorial": {"version": 1, "chapters": [{"id": 80, "title": "Reading",
                 "lessons": [{"id": 8001, "title": "Read more"}]}]}})");
        write(bundle + u"/tutorials/800/lessons/800-0-0.html"_s,
              R"(<html><body><p>Read <a href="https://quillo.invalid/guide">the guide</a>,
                 <a href="mailto:help@quillo.invalid">mail us</a> or <a>ask</a>.</p>
                 </body></html>)");
        useBundleAt(bundle);
    }

    // A failed ASSERT_TRUE in this void helper returns from the helper only, and the test goes on.
    static void write(const QString& path, const char* content) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The link label showing that text.
    static TextModuleLabelView* label(const QWidget* screen, const QString& text) {
        // The first label whose text contains the given text, or null.
        for (auto* label : screen->findChildren<TextModuleLabelView*>()) {
            if (label->text().string().contains(text))
                return label;
        }
        return nullptr;
    }
};

TEST_F(LessonLinkTest, TabReachesTheLinksInReadingOrderAndReturnOpensThemAsATapDoes) {
    // The written course is the only one, so first() picks it.
    const auto& course = LMRUniversity::sharedUniversity().allTutorials().first();
    auto* screen = new LessonViewController(course->chapters()[0]->lessonsAndChallenges()[0]);
    showWithRoot(new LMRNavigationController(screen));
    processEvents();
    TextModuleLabelView* guide = label(screen, u"guide"_s);
    TextModuleLabelView* mail = label(screen, u"mail us"_s);
    // Presses Tab on the focused widget, or on the screen when nothing has focus, and returns
    // where focus went.
    const auto tab = [screen] {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : screen, Qt::Key_Tab);
        return QApplication::focusWidget();
    };

    // The links with an address, in reading order, then the bar's button.
    QWidget* reached = nullptr;
    // Up to ten presses to reach the guide link from wherever focus starts; what follows must come
    // in order.
    for (int step = 0; step < 10 && reached != guide; ++step)
        reached = tab();
    ASSERT_EQ(reached, guide);
    EXPECT_TRUE(showsFocusRing(guide));
    EXPECT_EQ(tab(), mail);
    // The anchor without an address is skipped, so the solve button follows the mail link.
    EXPECT_EQ(tab()->objectName(), u"solveButton"_s);

    // Return on the mail link opens nothing, as a tap; on the web link, the in-app browser.
    mail->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mail, Qt::Key_Return);
    // No controller is presented for the mail link.
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    guide->setFocus(Qt::TabFocusReason);
    QTest::keyClick(guide, Qt::Key_Return);
    auto* browser = qobject_cast<LMRWebBrowserViewController*>(screen->presentedViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->url(), QUrl(u"https://quillo.invalid/guide"_s));
    EXPECT_TRUE(openedUrls.isEmpty());
}

TEST_F(LessonLinkTest, AWebLinkOpensTheInAppBrowserAndNoOtherLinkOpensAnything) {
    const auto& course = LMRUniversity::sharedUniversity().allTutorials().first();
    auto* screen = new LessonViewController(course->chapters()[0]->lessonsAndChallenges()[0]);
    showWithRoot(new LMRNavigationController(screen));
    processEvents();

    for (const QString& text : {u"mail us"_s, u"ask"_s}) {
        TextModuleLabelView* link = label(screen, text);
        ASSERT_NE(link, nullptr) << text.toStdString();
        // Both still count as links, though neither opens anything.
        EXPECT_TRUE(link->isLink());
        tap(link);
        EXPECT_EQ(screen->presentedViewController(), nullptr) << text.toStdString();
    }
    EXPECT_TRUE(openedUrls.isEmpty());

    tap(label(screen, u"guide"_s));
    auto* browser = qobject_cast<LMRWebBrowserViewController*>(screen->presentedViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->url(), QUrl(u"https://quillo.invalid/guide"_s));
    EXPECT_TRUE(openedUrls.isEmpty()) << "the page opens inside the application";
}

// The rounded font has no italic face: its italic is the upright one slanted, whose ink reaches
// past the advance the layout gives a word. A slanted word keeps its place and width, and shows
// all of its ink.
class SlantedWordTest : public GuiTest {
protected:
    // The pixels with any ink.
    static int inkPixels(const QImage& image) {
        // Counts the pixels with non-zero alpha.
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SlantedWordTest, AnItalicWordInTheWrongAnswerBannerShowsAllOfItsInk) {
    // The Strings lesson at 308 wide: a wrong answer's feedback has an italic "and" with an
    // upright word after it on its line.
    window().setStartSize({308, 667});
    // Lesson index 2 of the first chapter of course 127.
    auto* screen = new LessonViewController(
        TutorialService::shared().tutorialWith(127)->chapters().first()->lessonsAndChallenges()[2]);
    showWithRoot(new LMRNavigationController(screen));
    processEvents();
    auto* choices = screen->findChild<MultipleChoiceModuleView*>(u"multipleChoiceModule"_s);
    ASSERT_NE(choices, nullptr);
    // The loop stops at the first section with no cell, clicking the cell whose text is 'Hello'.
    for (qsizetype section = 0;
         MultipleChoiceTableViewCell* cell = choices->cellForSection(section); ++section) {
        if (cell->attributedString().string() == u"'Hello'"_s)
            cell->click();
    }
    // Solving with that choice brings up the wrong-answer banner the wait checks for.
    screen->solveButtonView()->button()->click();
    ASSERT_TRUE(waitFor([screen] {
        return screen->bannerView() &&
               screen->bannerView()->type() == LessonFeedbackBannerType::wrong;
    }));
    // Animations are run to their end so the banner's labels are in their final place.
    finishAnimations();
    TextModuleLabelView* word = nullptr;
    for (auto* label : screen->bannerView()->findChildren<TextModuleLabelView*>()) {
        if (label->text().string() == u"and"_s)
            word = label;
    }
    ASSERT_NE(word, nullptr);
    EXPECT_DOUBLE_EQ(word->frame().width(), FontMetricsTextMeasurer().textWidth(word->text()))
        << "the word keeps its measured width";

    // The label's ink, and the same word drawn where it is in the label but with 20 pixels of
    // room on every side.
    QImage shown(word->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    // Rendering into an image the label's size keeps only the ink inside its bounds.
    word->render(&shown, {}, {}, QWidget::DrawChildren);
    QImage whole(shown.size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    // The frame is moved into the label's own coordinates by subtracting pos, then 20 points in,
    // so the word lands at the same place inside the larger image.
    FontMetricsTextMeasurer::drawLine(
        painter, word->frame().translated(QPointF(20, 20) - word->pos()), word->text());
    painter.end();
    EXPECT_GT(inkPixels(whole), 0);
    // Equal counts mean no ink fell outside the label.
    EXPECT_EQ(inkPixels(shown), inkPixels(whole));
}
