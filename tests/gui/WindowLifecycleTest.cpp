#include "GuiTest.h"

#include "gui/app/WindowLifecycle.h"

#include <QWidget>

using namespace quillo;
using namespace quillo::test;
using Step = LifecycleTracker::Step;

namespace {

class WindowLifecycleTest : public GuiTest {};

// Whatever focus the platform gives the window, hiding always ends in the background and
// showing again always comes back through the foreground, each exactly once.
TEST_F(WindowLifecycleTest, HidingAndMinimisingTheWindowGoToTheBackgroundAndBack) {
    QWidget window;
    window.resize(375, 667);
    window.show();
    processEvents();
    QList<Step> steps;
    WindowLifecycle lifecycle(&window, [&](Step step) { steps << step; });
    const auto enteredBackground = [&] { return steps.count(Step::didEnterBackground); };
    const auto enteredForeground = [&] { return steps.count(Step::willEnterForeground); };

    window.hide();
    EXPECT_TRUE(waitFor([&] { return enteredBackground() == 1; }));
    window.show();
    EXPECT_TRUE(waitFor([&] { return enteredForeground() == 1; }));
    window.showMinimized();
    EXPECT_TRUE(waitFor([&] { return enteredBackground() == 2; }));
    window.showNormal();
    EXPECT_TRUE(waitFor([&] { return enteredForeground() == 2; }));

    lifecycle.leave();
    EXPECT_EQ(enteredBackground(), 3);
    EXPECT_EQ(steps.last(), Step::didEnterBackground);
    // Nothing comes twice in a row: each step is a change of state.
    for (qsizetype index = 1; index < steps.size(); ++index)
        EXPECT_NE(steps[index], steps[index - 1]) << index;
}

} // namespace
