#pragma once

#include "core/platform/LinkOpener.h"

namespace quillo {

// Hands the application's links (store pages, sibling applications, web pages) to the desktop.
class DesktopLinkOpener final : public LinkOpener {
public:
    bool openURL(const QUrl& url) override;
};

} // namespace quillo
