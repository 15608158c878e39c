#pragma once

#include <QByteArray>

#include <array>
#include <optional>

namespace quillo {

// The web engine's own diagnostics: its report of the graphics context it made, its lines about
// the sandbox and the graphics backend, Chromium's GPU messages, and the lines of the web pages'
// consoles ("js: ..."); and the desktop's line when it has no program to open an address with
// (the application tells the learner itself). They say nothing a learner can act on, so they stay
// off the console unless someone asked for logging: Qt's logging rules in QT_LOGGING_RULES, or
// Chromium's logging switches in QTWEBENGINE_CHROMIUM_FLAGS. The pages' console lines and the
// desktop's line go to the breadcrumb log instead (while the services exist, from the main
// thread); the desktop's without the address, which may carry the learner's text.
class EngineDiagnostics {
public:
    struct Quietening {
        // Keeps those lines off the console; false when the rules were asked for.
        bool quiet = false;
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
    // The category of the lines of the web pages' consoles.
    static constexpr const char* pageConsoleCategory = "js";
    // The beginnings of the desktop's lines when no program opens an address, written to Qt's
    // default category; the last is the offscreen platform's, which opens none.
    static constexpr std::array<const char*, 3> desktopOpenerLines{
        "Unable to detect a web browser", "Unable to detect a launcher",
        "This plugin does not support QPlatformServices::openUrl()"};
    static constexpr const char* quietChromiumFlags = "--disable-logging --log-level=3";
};

} // namespace quillo
