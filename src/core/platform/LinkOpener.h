#pragma once

#include <QUrl>

#include <memory>

namespace quillo {

// Hands an address to another application (the browser, the store, a sibling application). Core
// has no way to do that itself: until the widgets install the desktop opener, every address is
// refused with a breadcrumb, so nothing leaves a headless run.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Whether the address was handed over.
    virtual bool openURL(const QUrl& url) = 0;

    static LinkOpener& shared();
    // nullptr restores the refusing default.
    static void setShared(std::shared_ptr<LinkOpener> opener);
};

} // namespace quillo
