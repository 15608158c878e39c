#pragma once

#include "core/platform/SecureStore.h"

#include <QHash>

namespace quillo {

// Secrets for the life of the process only; used when no Secret Service is reachable.
class MemorySecureStore final : public SecureStore {
public:
    ReadResult read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;
    bool isPersistent() const override { return false; }

private:
    QHash<QString, QString> m_items;
};

} // namespace quillo
