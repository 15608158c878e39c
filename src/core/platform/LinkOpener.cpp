/*
 * Keeps the shared link opener in the service registry, falling back to one that refuses every
 * address.
 */
#include "core/platform/LinkOpener.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Services.h"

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
} // namespace

LinkOpener& LinkOpener::shared() {
    return Services::current().get<LinkOpener>(
        [] { return std::make_shared<RefusingLinkOpener>(); });
}

void LinkOpener::setShared(std::shared_ptr<LinkOpener> opener) {
    Services::current().install(std::move(opener));
}

} // namespace quillo
