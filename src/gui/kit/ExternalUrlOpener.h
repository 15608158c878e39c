#pragma once

#include <QUrl>

#include <functional>

namespace quillo {

// Hands an address to the desktop: the browser for web pages, the mail program for mailto:.
// Tests install a hook that answers in its place, so nothing leaves the test.
class ExternalUrlOpener {
public:
    // Answers whether the address could be handed over.
    using Hook = std::function<bool(const QUrl&)>;

    static bool openUrl(const QUrl& url);
    // nullptr hands addresses to the desktop again.
    static void setHook(Hook hook);
};

} // namespace quillo
