#pragma once

#include <QByteArray>

#include <array>
#include <optional>

namespace quillo {

// The web engine's own diagnostics: its report of the graphics context it made, its lines about
// the sandbox and the graphics backend, and Chromium's GPU messages. They say nothing a learner can
// act on, so they stay off the console unless someone asked for logging: Qt's logging rules in
// QT_LOGGING_RULES, or Chromium's logging switches in QTWEBENGINE_CHROMIUM_FLAGS.
class EngineDiagnostics {
public:
    struct Quietening {
        // Turns off the engine's context report and lines; false when the rules were asked for.
        bool contextReportOff = false;
        // The Chromium switches to run with, unchanged when they ask for logging themselves.
        std::optional<QByteArray> chromiumFlags;
        bool operator==(const Quietening&) const = default;
    };

    static Quietening quieteningFor(const std::optional<QByteArray>& loggingRules,
                                    const std::optional<QByteArray>& chromiumFlags);
    // Reads the process environment and applies the quietening; before the engine starts.
    static void quietenUnlessAsked();
    static void apply(const Quietening& quietening);

    static constexpr const char* contextCategory = "qt.webenginecontext";
    // The beginnings of the lines the engine writes to Qt's default category.
    static constexpr std::array<const char*, 3> engineLines{"Sandboxing disabled by user.",
                                                            "WebEngineContext used before",
                                                            "No suitable graphics backend found"};
    static constexpr const char* quietChromiumFlags = "--disable-logging --log-level=3";
};

} // namespace quillo
