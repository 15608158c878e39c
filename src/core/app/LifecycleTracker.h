#pragma once

#include <functional>

namespace quillo {

// Turns the desktop's window and focus changes into the phone's lifecycle steps, in the phone's
// order: a window that is minimised or hidden is in the background, one that is shown but not
// focused is inactive, one that is shown and focused is active. Moving from active to background
// passes through inactive (resign, then enter background) and back (enter foreground, then become
// active), and a state that does not change calls nothing, however often the desktop repeats it.
class LifecycleTracker {
public:
    enum class State { background, inactive, active };
    enum class Step { willResignActive, didEnterBackground, willEnterForeground, didBecomeActive };
    using StepHandler = std::function<void(Step)>;

    // A launched application is shown but not yet focused.
    explicit LifecycleTracker(StepHandler handler) : m_handler(std::move(handler)) {}

    // The window's state now: shown (not minimised or hidden) and focused.
    void update(bool shown, bool focused);
    // Before quitting: the application leaves for the background first, as a phone application
    // always does before it ends.
    void leave();

    State state() const { return m_state; }

private:
    void moveTo(State target);

    StepHandler m_handler;
    State m_state = State::inactive;
};

} // namespace quillo
