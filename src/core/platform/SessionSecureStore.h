#pragma once

#include "core/platform/MemorySecureStore.h"

#include <memory>

namespace quillo {

// The keychain of the application: the Secret Service while it stores what it is given, memory
// for the rest of the process once it refuses a write (its "create a keyring" question cancelled,
// a write error) or when there is none. The first secret that only memory keeps is told to the
// learner once, on screen and in the log: they sign in again after the next start.
class SessionSecureStore final : public SecureStore {
public:
    // `persistent` is nullptr when no Secret Service is reachable.
    explicit SessionSecureStore(std::shared_ptr<SecureStore> persistent);

    ReadResult read(const QString& key) override;
    // True when the secret is kept, in the keychain or for this process.
    bool write(const QString& key, const QString& value) override;
    // From both, so that a logout leaves nothing in the keychain either.
    bool remove(const QString& key) override;
    // False from the first refused write on.
    bool isPersistent() const override { return m_persistent && !m_inMemory; }

private:
    void tellOnce();

    std::shared_ptr<SecureStore> m_persistent;
    MemorySecureStore m_memory;
    bool m_inMemory = false;
    bool m_told = false;
};

} // namespace quillo
