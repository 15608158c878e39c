#include "GuiTest.h"

#include "gui/app/WindowShell.h"
#include "gui/browse/TabBar.h"
#include "gui/kit/Appearance.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRNavigationBar.h"
#include "gui/kit/LMRSwitch.h"

#include "core/app/AppController.h"

#include <QLabel>

using namespace quillo;
using namespace quillo::test;

namespace {
class AppearanceTest : public GuiTest {
protected:
    void TearDown() override {
        Appearance::setCurrent(AppController::applicationAppearance());
        GuiTest::TearDown();
    }

    static QColor paintedAt(QWidget* widget, QPoint point) {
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
        EXPECT_DOUBLE_EQ(Fonts::pixelSize(tabs.itemButton(0)->font()), 9.5);
    }

    ApplicationAppearance look = standard;
    look.navigationBarBarTintColor = Color::tavoPurple();
    look.navigationBarShadowColor = Color::tavoDarkGreen();
    look.navigationBarTitleColor = Color::tavoYellow();
    look.navigationBarTitleFont = Font::boldWithSize(19);
    look.tabBarBackgroundColor = Color::tavoLightGreen();
    look.tabBarItemTitleFont = Font::mediumWithSize(11.5);
    look.switchOnTintColor = Color::tavoGreen();
    WindowShell shell(&window());
    shell.applyAppearance(look);

    LMRNavigationBar bar;
    bar.resize(375, LMRNavigationBar::barHeight);
    EXPECT_EQ(paintedAt(&bar, {2, 2}), Colors::qcolor(Color::tavoPurple()));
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
