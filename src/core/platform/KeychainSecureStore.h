#pragma once

#include "core/platform/SecureStore.h"

namespace quillo {

// Secrets in the Secret Service (gnome-keyring, KWallet) through QtKeychain. Each call waits for
// its job in a local event loop, so callers keep the keychain's synchronous shape.
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service);

    ReadResult read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
    bool isPersistent() const override { return true; }

    // Whether a Secret Service answers at all (a missing item counts as an answer). Without a
    // session bus it is not asked: the question would only wait for its failure, or start a bus.
    bool isReachable();

private:
    QString m_service;
};

} // namespace quillo
