#pragma once

#include "core/backend/APIManager.h"
#include "core/backend/AccessToken.h"
#include "core/backend/User.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/MemorySecureStore.h"
#include "core/platform/Settings.h"

#include "standin/StandInServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

namespace quillo::bench {

// Runs the event loop until the condition holds; false after ten seconds.
template <typename Condition> bool waitUntil(Condition condition) {
    QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// A fresh data folder, the keychain in memory and the loopback stand-in as the backend and the
// identity service; all of it is put back when it goes.
class StandInBench {
public:
    StandInBench() {
        AppPaths::setRoot(m_root.path());
        BreadcrumbLog::shared().reopen();
        ProgressDatabase::resetDefault();
        SecureStore::setShared(std::make_shared<MemorySecureStore>());
        m_ready = m_server.listen();
        Settings::setOverride(QStringLiteral("backendURL"), m_server.backendBaseUrl().toString());
        Settings::setOverride(QStringLiteral("identityURL"), m_server.identityBaseUrl().toString());
        Settings::setOverride(QStringLiteral("identityClientId"),
                              standin::IdentityService::kDefaultClientId);
    }

    ~StandInBench() {
        APIManager::resetForTesting();
        AccessToken::resetForTesting();
        User::shared()->removeInfo();
        ProgressDatabase::resetDefault();
        Settings::clearOverrides();
        SecureStore::setShared(nullptr);
        BreadcrumbLog::shared().reopen();
        AppPaths::setRoot(QString());
    }

    StandInBench(const StandInBench&) = delete;
    StandInBench& operator=(const StandInBench&) = delete;

    bool ready() const { return m_ready; }
    standin::StandInServer& server() { return m_server; }
    const standin::StandInServer& server() const { return m_server; }

private:
    QTemporaryDir m_root;
    standin::StandInServer m_server;
    bool m_ready = false;
};

} // namespace quillo::bench
