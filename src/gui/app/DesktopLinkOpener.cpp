#include "DesktopLinkOpener.h"

#include "kit/ExternalUrlOpener.h"

namespace quillo {

bool DesktopLinkOpener::openURL(const QUrl& url) {
    return ExternalUrlOpener::openUrl(url);
}

} // namespace quillo
