#include "LinkOpener.h"

#include "BreadcrumbLog.h"

namespace quillo {

namespace {
class RefusingLinkOpener final : public LinkOpener {
public:
    bool openURL(const QUrl& url) override {
        CrashLog(
            u"No link opener is installed; %@ was not opened",
            {url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)});
        return false;
    }
};

std::shared_ptr<LinkOpener>& installed() {
    static std::shared_ptr<LinkOpener> opener = std::make_shared<RefusingLinkOpener>();
    return opener;
}
} // namespace

LinkOpener& LinkOpener::shared() {
    return *installed();
}

void LinkOpener::setShared(std::shared_ptr<LinkOpener> opener) {
    installed() = opener ? std::move(opener) : std::make_shared<RefusingLinkOpener>();
}

} // namespace quillo
