/*
 * Hands out per-service stores of the items an earlier keychain wrapper left behind, through a
 * replaceable instance kept in Services.
 */
#include "core/platform/OlderKeychain.h"

#include "core/platform/KeychainSecureStore.h"
#include "core/platform/MemorySecureStore.h"
#include "core/platform/Services.h"

namespace quillo {

namespace {
class SecretServiceOlderKeychain final : public OlderKeychain {
public:
    std::shared_ptr<SecureStore> itemsOf(const QString& service) override {
        // An empty in-memory store stands in while the process's own store is not persistent, so
        // the Secret Service is never opened in that case.
        if (!SecureStore::shared().isPersistent())
            return std::make_shared<MemorySecureStore>();
        return std::make_shared<KeychainSecureStore>(service);
    }
};
} // namespace

OlderKeychain& OlderKeychain::shared() {
    return Services::current().get<OlderKeychain>(
        [] { return std::make_shared<SecretServiceOlderKeychain>(); });
}

void OlderKeychain::setShared(std::shared_ptr<OlderKeychain> keychain) {
    Services::current().install(std::move(keychain));
}

} // namespace quillo
