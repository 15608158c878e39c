/*
 * Tests that the look a WindowShell applies through applyAppearance reaches controls built
 * afterwards, and that the application palette it sets outweighs the desktop's. Each test applies
 * an ApplicationAppearance, then builds screens or controls and compares painted pixels, fonts or
 * palette roles with the colours it set. TearDown puts back the controller's default appearance.
 * ApplicationPaletteTest also restores the QApplication palette it captured on construction, so no
 * test leaks global state into the next. The palette tests install a dark desktop palette first,
 * so the design's colours have to win over it.
 */
#include "GuiTest.h"

#include "gui/app/WindowShell.h"
#include "gui/browse/DownloadTavoViewController.h"
#include "gui/browse/TabBar.h"
#include "gui/kit/Appearance.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRNavigationBar.h"
#include "gui/kit/LMRShareComposeViewController.h"
#include "gui/kit/LMRShareSheetViewController.h"
#include "gui/kit/LMRSwitch.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/screens/OnboardingLabels.h"
#include "gui/screens/ReportingViewController.h"

#include "core/app/AppController.h"
#include "core/content/LMRChapter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

using namespace quillo;
using namespace quillo::test;

namespace {
class AppearanceTest : public GuiTest {
protected:
    void TearDown() override {
        // Appearance::setCurrent is global, so without this reset a later test would start from
        // colours applied here.
        Appearance::setCurrent(AppController::applicationAppearance());
        GuiTest::TearDown();
    }

    static QColor paintedAt(QWidget* widget, QPoint point) {
        // grab renders the widget into a pixmap, so this reads what paintEvent actually drew
        // rather than what the palette claims; the point is in widget coordinates.
        return widget->grab().toImage().pixelColor(point);
    }
};
} // namespace

TEST_F(AppearanceTest, BarsTabItemsAndSwitchesTakeTheAppearanceTheControllerApplied) {
    const ApplicationAppearance standard = AppController::applicationAppearance();
    {
        // Before the launch applies anything, the controller's own values.
        LMRNavigationBar bar;
        bar.resize(375, LMRNavigationBar::barHeight);
        EXPECT_EQ(paintedAt(&bar, {2, 2}), Colors::qcolor(standard.navigationBarBarTintColor));
        TabBar tabs({{QStringLiteral("Courses"), QStringLiteral("tab-courses")}});
        // 9.5 is the default item size; the applied look below changes it to 11.5, so the two
        // checks tell defaults from applied values.
        EXPECT_DOUBLE_EQ(Fonts::pixelSize(tabs.itemButton(0)->font()), 9.5);
    }

    // A copy of the defaults, so every field not overwritten below keeps the controller's value.
    ApplicationAppearance look = standard;
    look.navigationBarBarTintColor = Color::tavoPurple();
    look.navigationBarShadowColor = Color::tavoDarkGreen();
    look.navigationBarTitleColor = Color::tavoYellow();
    look.navigationBarTitleFont = Font::boldWithSize(19);
    look.tabBarBackgroundColor = Color::tavoLightGreen();
    look.tabBarItemTitleFont = Font::mediumWithSize(11.5);
    look.switchOnTintColor = Color::tavoGreen();
    WindowShell shell(&window());
    // The bar, tab bar and switch below are constructed only after this call, so they show whether
    // new controls pick up the applied look.
    shell.applyAppearance(look);

    LMRNavigationBar bar;
    bar.resize(375, LMRNavigationBar::barHeight);
    EXPECT_EQ(paintedAt(&bar, {2, 2}), Colors::qcolor(Color::tavoPurple()));
    // The bottom pixel row, barHeight - 1, is expected to show the shadow colour rather than the
    // bar tint.
    EXPECT_EQ(paintedAt(&bar, {2, LMRNavigationBar::barHeight - 1}),
              Colors::qcolor(Color::tavoDarkGreen()));
    const auto* title = bar.findChild<QLabel*>(QStringLiteral("navigationBarTitle"));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), Colors::qcolor(Color::tavoYellow()));
    EXPECT_EQ(title->font(), Fonts::qfont(Font::boldWithSize(19)));

    TabBar tabs({{QStringLiteral("Courses"), QStringLiteral("tab-courses")}});
    tabs.resize(375, TabBar::barHeight);
    EXPECT_DOUBLE_EQ(Fonts::pixelSize(tabs.itemButton(0)->font()), 11.5);
    EXPECT_EQ(paintedAt(&tabs, {2, TabBar::barHeight - 2}),
              Colors::qcolor(Color::tavoLightGreen()));

    LMRSwitch toggle;
    toggle.resize(toggle.sizeHint());
    toggle.setOn(true, false);
    EXPECT_EQ(paintedAt(&toggle, {4, toggle.height() / 2}), Colors::qcolor(Color::tavoGreen()))
        << "the track left of the knob";
}

namespace {
// A desktop's dark colour scheme as the application gets it.
QPalette darkPalette() {
    // The two-argument constructor takes the button colour, then the window colour, and derives
    // the other roles from them; the lines below replace the text and base roles, giving light
    // text on dark fields.
    QPalette dark(QColor(0x31363B), QColor(0x2A2E32));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        dark.setColor(role, QColor(0xFCFCFC));
    dark.setColor(QPalette::Base, QColor(0x1B1E20));
    dark.setColor(QPalette::AlternateBase, QColor(0x232629));
    return dark;
}

// Each test starts from a desktop palette of its own and leaves the application's as it found it.
class ApplicationPaletteTest : public AppearanceTest {
protected:
    void TearDown() override {
        QApplication::setPalette(m_palette);
        AppearanceTest::TearDown();
    }

    // Read per test, after the base fixture's setup has run.
    const ApplicationAppearance appearance = AppController::applicationAppearance();

private:
    // Initialised when the fixture is built, before the test body changes anything, so TearDown
    // restores the palette the application had.
    const QPalette m_palette = QApplication::palette();
};
} // namespace

TEST_F(ApplicationPaletteTest, UnderADarkDesktopSchemeTheScreensShowTheDesignsColours) {
    // Set before the shell applies the design, so the shell starts from a dark desktop palette.
    QApplication::setPalette(darkPalette());
    WindowShell shell(&window());
    shell.applyAppearance(appearance);

    LMRWebBrowserViewController browser(QUrl(QStringLiteral("https://quillo.invalid/terms")));
    LMRShareSheetViewController shareSheet(
        {QUrl(QStringLiteral("https://quillo.app")), {}, QStringLiteral("Learning with Quillo")},
        {});
    LMRShareComposeViewController composer(
        {QStringLiteral("Twitter"), QStringLiteral("Learning with Quillo"), true, {}, {}}, {});
    ReportingViewController report(std::make_shared<LMRChapter>(QJsonObject()));
    DownloadTavoViewController tavoSheet;
    // Loading builds each screen's widgets, so findChild can reach the named children in the cases
    // below.
    for (LMRViewController* screen : std::initializer_list<LMRViewController*>{
             &browser, &shareSheet, &composer, &report, &tavoSheet})
        screen->loadViewIfNeeded();
    QWidget onboardingPage;
    OnboardingLabels::tileTitleLabel(QStringLiteral("goalTitle"), 15, &onboardingPage);

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Each case names a screen, a child by objectName, a palette role and the colour that role
    // must resolve to.
    const struct {
        const QWidget* screen;
        const char* name;
        QPalette::ColorRole role;
        QColor color;
    } cases[] = {
        {&browser, "browserTitle", QPalette::WindowText, black},
        {&shareSheet, "shareTargetTwitter", QPalette::ButtonText, Colors::qcolor(Color::title())},
        {&composer, "composeText", QPalette::Text, black},
        {&composer, "composeText", QPalette::Base, white},
        {&tavoSheet, "tavoTitle", QPalette::WindowText, black},
        {&onboardingPage, "goalTitle", QPalette::WindowText, black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* widget = c.screen->findChild<QWidget*>(QLatin1String(c.name));
        // A missing child ends the test here, so the cases after it go unchecked.
        ASSERT_NE(widget, nullptr);
        // name() gives #rrggbb, so the comparison ignores alpha.
        EXPECT_EQ(widget->palette().color(c.role).name(), c.color.name());
    }

    // The text boxes' scroll bars are drawn light, and so is a pressed share target.
    for (QTextEdit* textBox : {composer.findChild<QTextEdit*>(QStringLiteral("composeText")),
                               report.findChild<QTextEdit*>(QStringLiteral("reportTextView"))}) {
        SCOPED_TRACE(textBox->objectName().toStdString());
        // Forced on so the bar is drawn even though the box holds too little text to scroll.
        textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        textBox->resize(200, 120);
        const QImage drawn = textBox->grab().toImage();
        const QScrollBar* bar = textBox->verticalScrollBar();
        // mapTo turns the bar's centre into text box coordinates, which index the grabbed image; a
        // lightness of at least 200 out of 255 counts as light.
        EXPECT_GE(drawn.pixelColor(bar->mapTo(textBox, bar->rect().center())).lightness(), 200);
    }
    auto* target = shareSheet.findChild<QAbstractButton*>(QStringLiteral("shareTargetTwitter"));
    target->resize(target->sizeHint());
    // setDown paints the pressed state without a click being sent.
    target->setDown(true);
    EXPECT_GE(paintedAt(target, {3, target->height() / 2}).lightness(), 200);
}

TEST_F(ApplicationPaletteTest, TheDesignsPaletteIsWholeTheSameOverAnyDesktopsAndStaysSo) {
    const QColor black(Qt::black);
    QList<QPalette> applied;
    // Two desktops with unlike schemes; if any applied role came from the desktop, the two
    // captured palettes would differ.
    for (const QPalette& desktop : {darkPalette(), QPalette(Qt::red, Qt::darkGreen)}) {
        QApplication::setPalette(desktop);
        WindowShell shell(&window());
        shell.applyAppearance(appearance);
        applied.append(QApplication::palette());
    }
    ASSERT_EQ(applied[0], applied[1]);
    const QPalette& design = applied[0];
    // A role left unset would come from the desktop, in the scheme it has then.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Roles are walked as integers up to NColorRoles, and NoRole is skipped because it names
        // no colour.
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            // isBrushSet is true only for roles set explicitly, not for ones the palette inherits.
            EXPECT_TRUE(design.isBrushSet(group, QPalette::ColorRole(role)))
                << "group " << group << ", role " << role;
        }
    }
    EXPECT_EQ(design.color(QPalette::Window), Colors::qcolor(appearance.windowBackgroundColor));
    EXPECT_EQ(design.color(QPalette::Highlight), Colors::qcolor(appearance.tabBarTintColor));
    EXPECT_EQ(design.color(QPalette::Link), Colors::qcolor(appearance.navigationBarTintColor));
    EXPECT_EQ(design.color(QPalette::Text), black);
    EXPECT_EQ(design.color(QPalette::Disabled, QPalette::Text),
              Colors::qcolor(Color::mediumGray()));

    // The desktop switches to a dark scheme while the application runs, and sets it on the
    // application as a platform theme does: a label already shown keeps the design's colours.
    WindowShell shell(&window());
    shell.applyAppearance(appearance);
    QLabel label(QStringLiteral("Shown before"));
    // Shown, so the label has already been polished with the design's palette before the desktop
    // changes.
    label.show();
    QApplication::setPalette(darkPalette());
    // Equality means the design's palette is expected to be back in place after the desktop set
    // its own.
    EXPECT_EQ(QApplication::palette(), design);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), black);
}
