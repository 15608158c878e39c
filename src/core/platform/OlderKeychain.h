#pragma once

#include "core/platform/SecureStore.h"

#include <memory>

namespace quillo {

// The items that the keychain wrapper of earlier versions left behind. It kept each item under a
// service name of its own, with the account as the item's key; one-time moves read them here and
// delete them.
class OlderKeychain {
public:
    virtual ~OlderKeychain() = default;
    // The items under `service`, by account.
    virtual std::shared_ptr<SecureStore> itemsOf(const QString& service) = 0;

    // The Secret Service's items while the process keeps its secrets there; otherwise none, and
    // the Secret Service is not asked.
    static OlderKeychain& shared();
    // nullptr restores the default.
    static void setShared(std::shared_ptr<OlderKeychain> keychain);
};

} // namespace quillo
