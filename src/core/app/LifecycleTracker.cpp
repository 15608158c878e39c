/*
 * Maps window visibility and focus to a target lifecycle state, then walks there one state at a
 * time, calling the handler once per step taken.
 */
#include "core/app/LifecycleTracker.h"

namespace quillo {

void LifecycleTracker::update(bool shown, bool focused) {
    moveTo(!shown ? State::background : focused ? State::active : State::inactive);
}

void LifecycleTracker::leave() {
    moveTo(State::background);
}

void LifecycleTracker::moveTo(State target) {
    // One state at a time, so the steps come in the phone's order.
    while (m_state != target) {
        // The state is set before the handler runs, so state() inside it reads the new state; for
        // example, active to background calls willResignActive, then didEnterBackground.
        if (m_state == State::active) {
            m_state = State::inactive;
            m_handler(Step::willResignActive);
        } else if (m_state == State::background) {
            m_state = State::inactive;
            m_handler(Step::willEnterForeground);
        } else if (target == State::active) {
            m_state = State::active;
            m_handler(Step::didBecomeActive);
        } else {
            m_state = State::background;
            m_handler(Step::didEnterBackground);
        }
    }
}

} // namespace quillo
