/*
 * Checks that the tracker turns desktop window visibility and focus changes into phone-style
 * lifecycle steps and a final state. Each table case starts from a shown, unfocused window and
 * replays its changes: window changes feed the tracker the current visibility and focus pair, and
 * a leave change calls leave() instead. A callback collects the emitted steps, so the test
 * compares both the sequence of steps and the state the tracker ends in.
 */
#include "core/app/LifecycleTracker.h"

#include <gtest/gtest.h>

#include <QList>

using namespace quillo;
using Step = LifecycleTracker::Step;
using State = LifecycleTracker::State;

namespace {

// leave is not a window change; it stands for quitting and goes to the tracker's leave() rather
// than update().
struct Change {
    enum Kind { shown, hidden, focused, unfocused, leave } kind;
};

struct LifecycleCase {
    const char* name;
    QList<Change::Kind> changes;
    QList<Step> steps;
    State end;
};

class LifecycleTrackerTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTrackerTest, DesktopChangesBecomeThePhonesStepsInOrder) {
    const LifecycleCase& example = GetParam();
    QList<Step> steps;
    // The callback appends each step as it is emitted, so the expectations check the order and the
    // count of steps, duplicates included.
    LifecycleTracker tracker([&](Step step) { steps << step; });
    // Launched: shown, not yet focused.
    bool shown = true;
    // Focus starts false, so the first focused change is what produces didBecomeActive.
    bool focused = false;
    for (Change::Kind change : example.changes) {
        if (change == Change::leave) {
            tracker.leave();
            continue;
        }
        // Each change sets only one of the two flags, and the other keeps its last value. In
        // focusLostWhileHiddenKeepsBackground the tracker sees (false,false) and then
        // (false,true), and stays in the background.
        if (change == Change::shown || change == Change::hidden)
            shown = change == Change::shown;
        else
            focused = change == Change::focused;
        // update runs even when the pair has not changed. In focusRepeated the second focused and
        // the shown change repeat (true,true), and still only one didBecomeActive is emitted.
        tracker.update(shown, focused);
    }
    EXPECT_EQ(steps, example.steps);
    EXPECT_EQ(tracker.state(), example.end);
}

// The fourth argument turns each case's name into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleTrackerTest,
    ::testing::Values(
        LifecycleCase{"launchFocus", {Change::focused}, {Step::didBecomeActive}, State::active},
        LifecycleCase{"focusRepeated",
                      {Change::focused, Change::focused, Change::shown},
                      {Step::didBecomeActive},
                      State::active},
        LifecycleCase{"minimiseWhileActive",
                      {Change::focused, Change::hidden},
                      {Step::didBecomeActive, Step::willResignActive, Step::didEnterBackground},
                      State::background},
        LifecycleCase{"restoreAndFocus",
                      {Change::focused, Change::hidden, Change::shown},
                      {Step::didBecomeActive, Step::willResignActive, Step::didEnterBackground,
                       Step::willEnterForeground, Step::didBecomeActive},
                      State::active},
        LifecycleCase{"focusLostWhileHiddenKeepsBackground",
                      {Change::hidden, Change::unfocused, Change::focused},
                      {Step::didEnterBackground},
                      State::background},
        LifecycleCase{"restoredWithoutFocus",
                      {Change::hidden, Change::unfocused, Change::shown},
                      {Step::didEnterBackground, Step::willEnterForeground},
                      State::inactive},
        LifecycleCase{"anotherWindowTakesFocus",
                      {Change::focused, Change::unfocused},
                      {Step::didBecomeActive, Step::willResignActive},
                      State::inactive},
        LifecycleCase{"quitWhileActive",
                      {Change::focused, Change::leave},
                      {Step::didBecomeActive, Step::willResignActive, Step::didEnterBackground},
                      State::background},
        LifecycleCase{"quitFromTheBackgroundCallsNothingMore",
                      {Change::hidden, Change::leave},
                      {Step::didEnterBackground},
                      State::background}),
    [](const auto& example) { return std::string(example.param.name); });

} // namespace
