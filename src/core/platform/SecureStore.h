#pragma once

#include <QString>

#include <memory>

namespace quillo {

// The keychain: secrets by key. A read tells a missing item apart from a failure, so that an
// unreachable keychain is never taken for "no token".
class SecureStore {
public:
    enum class Status { Ok, NotFound, Error };
    struct ReadResult {
        Status status = Status::NotFound;
        QString value;
        QString error;
    };

    virtual ~SecureStore() = default;
    virtual ReadResult read(const QString& key) = 0;
    virtual bool write(const QString& key, const QString& value) = 0;
    // Removing a missing item succeeds.
    virtual bool remove(const QString& key) = 0;
    // False while secrets are kept in memory only.
    virtual bool isPersistent() const = 0;

    // The keychain of the process: the Secret Service when one answers, else memory only.
    static SecureStore& shared();
    static void setShared(std::shared_ptr<SecureStore> store);
    // Probes the Secret Service under the service name; falls back to memory with a warning, and
    // to memory for the rest of the process when the Secret Service refuses a write.
    static std::shared_ptr<SecureStore> createDefault(const QString& service);
};

} // namespace quillo
