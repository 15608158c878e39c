/*
 * Opens addresses through the hook held in a function-local static when one is set, and otherwise
 * through QDesktopServices.
 */
#include "gui/kit/ExternalUrlOpener.h"

#include <QDesktopServices>

namespace quillo {

namespace {
ExternalUrlOpener::Hook& installedHook() {
    static ExternalUrlOpener::Hook hook;
    return hook;
}
} // namespace

bool ExternalUrlOpener::openUrl(const QUrl& url) {
    // The hook is copied before it is called, so a hook that replaces itself still runs to its
    // end.
    if (const Hook hook = installedHook())
        return hook(url);
    return QDesktopServices::openUrl(url);
}

void ExternalUrlOpener::setHook(Hook hook) {
    installedHook() = std::move(hook);
}

} // namespace quillo
