/*
 * Passes each link unchanged to ExternalUrlOpener and returns its result.
 */
#include "gui/app/DesktopLinkOpener.h"

#include "gui/kit/ExternalUrlOpener.h"

namespace quillo {

bool DesktopLinkOpener::openURL(const QUrl& url) {
    return ExternalUrlOpener::openUrl(url);
}

} // namespace quillo
