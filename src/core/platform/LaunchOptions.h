#pragma once

namespace quillo {

// What the desktop tells the application about how it was started.
struct LaunchOptions {
    // The learner came from the daily reminder (the command-line option "--from-reminder").
    bool fromReminder = false;
};

} // namespace quillo
