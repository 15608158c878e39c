#include "SecureStore.h"

#include "BreadcrumbLog.h"
#include "KeychainSecureStore.h"
#include "SessionSecureStore.h"

#include <QtGlobal>

namespace quillo {

namespace {
std::shared_ptr<SecureStore>& installed() {
    static std::shared_ptr<SecureStore> store;
    return store;
}
} // namespace

SecureStore& SecureStore::shared() {
    auto& store = installed();
    if (!store)
        store = createDefault(QStringLiteral("quillo"));
    return *store;
}

void SecureStore::setShared(std::shared_ptr<SecureStore> store) {
    installed() = std::move(store);
}

std::shared_ptr<SecureStore> SecureStore::createDefault(const QString& service) {
    auto keychain = std::make_shared<KeychainSecureStore>(service);
    if (keychain->isReachable())
        return std::make_shared<SessionSecureStore>(std::move(keychain));
    const char* warning =
        "No Secret Service is reachable: sign-in tokens are kept in memory only and the learner "
        "signs in again after a restart";
    qWarning("%s", warning);
    CrashLog(u"%@", {QString::fromLatin1(warning)});
    return std::make_shared<SessionSecureStore>(nullptr);
}

} // namespace quillo
