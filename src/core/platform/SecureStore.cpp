/*
 * Builds the process's secure store on first use. When the Secret Service answers the probe, it is
 * a SessionSecureStore over the keychain. Otherwise it is one over nothing that keeps secrets in
 * memory, and a warning goes to standard error and the crash log.
 */
#include "core/platform/SecureStore.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/KeychainSecureStore.h"
#include "core/platform/Services.h"
#include "core/platform/SessionSecureStore.h"

#include <QtGlobal>

namespace quillo {

SecureStore& SecureStore::shared() {
    return Services::current().get<SecureStore>(
        [] { return createDefault(QStringLiteral("quillo")); });
}

void SecureStore::setShared(std::shared_ptr<SecureStore> store) {
    Services::current().install(std::move(store));
}

std::shared_ptr<SecureStore> SecureStore::createDefault(const QString& service) {
    auto keychain = std::make_shared<KeychainSecureStore>(service);
    // Wrapped even when reachable, so that a later refused write still falls back to memory.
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
