/*
 * Keeps secrets in a hash for the life of the process. A write overwrites any earlier value, and
 * every write or remove reports success, even removing an absent key.
 */
#include "core/platform/MemorySecureStore.h"

namespace quillo {

SecureStore::ReadResult MemorySecureStore::read(const QString& key) {
    const auto it = m_items.constFind(key);
    if (it == m_items.cend())
        return {Status::NotFound, {}, {}};
    return {Status::Ok, *it, {}};
}

bool MemorySecureStore::write(const QString& key, const QString& value) {
    m_items.insert(key, value);
    return true;
}

bool MemorySecureStore::remove(const QString& key) {
    m_items.remove(key);
    return true;
}

} // namespace quillo
