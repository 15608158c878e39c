/*
 * Sends reads and writes to the persistent store until a write there fails, and to memory from
 * then on. m_inMemory never turns off again, so isPersistent() stays false. Removals go to both
 * stores. The learner is told once, on the first write that only memory keeps.
 */
#include "core/platform/SessionSecureStore.h"

#include "core/platform/AlertPresenter.h"
#include "core/platform/BreadcrumbLog.h"

namespace quillo {

SessionSecureStore::SessionSecureStore(std::shared_ptr<SecureStore> persistent)
    : m_persistent(std::move(persistent)) {}

SecureStore::ReadResult SessionSecureStore::read(const QString& key) {
    // After the switch, reads come only from memory, so secrets the keychain got earlier are no
    // longer seen.
    return isPersistent() ? m_persistent->read(key) : m_memory.read(key);
}

bool SessionSecureStore::write(const QString& key, const QString& value) {
    if (isPersistent()) {
        if (m_persistent->write(key, value))
            return true;
        // What the keychain held under the key belongs to an earlier sign-in: the next start
        // must not bring it back.
        m_persistent->remove(key);
    }
    m_inMemory = true;
    tellOnce();
    return m_memory.write(key, value);
}

bool SessionSecureStore::remove(const QString& key) {
    m_memory.remove(key);
    // The memory removal's result is ignored, and without a persistent store the removal counts as
    // done.
    return !m_persistent || m_persistent->remove(key);
}

void SessionSecureStore::tellOnce() {
    // std::exchange returns the old flag, so only the first call goes on.
    if (std::exchange(m_told, true))
        return;
    CrashLog(u"%@", {QStringLiteral("The keychain keeps no sign-in: the tokens are kept in memory "
                                    "until the application ends")});
    AlertPresenter::presentApplicationNotice(QStringLiteral("SignInNotSavedTitle"),
                                             QStringLiteral("SignInNotSavedMessage"));
}

} // namespace quillo
