#pragma once

#include "ViewTestSupport.h"

#include "core/backend/APIManager.h"
#include "core/backend/AccessToken.h"
#include "core/platform/MemorySecureStore.h"
#include "core/platform/SecureStore.h"
#include "core/platform/Settings.h"

#include "standin/StandInServer.h"
#include "support/StandInSupport.h"

#include <QDateTime>

namespace quillo::test {

// Screens that talk to the backend, in a shown phone window, against the loopback stand-in of
// the backend and the identity service. The keychain is in memory; alerts reach `alerts`
// through the presenter's hook instead of showing.
class StandInGuiTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        SecureStore::setShared(std::make_shared<MemorySecureStore>());
        ASSERT_TRUE(listenAndPointAt(server));
        APIManager::resetForTesting();
        AlertPresenter::setHook([alerts = alerts](const Alert& alert) { alerts->append(alert); });
    }

    void TearDown() override {
        ViewTest::TearDown();
        Settings::clearOverrides();
        SecureStore::setShared(nullptr);
    }

    // A new account with its tokens stored, as after a login. Returns its subject.
    QString signIn(const QString& email) {
        return signInOn(server, email, QDateTime::currentSecsSinceEpoch() + 3600);
    }

    QStringList requestPaths() const { return requestPathsOf(server); }

    // Taps the only button of the one alert shown.
    void tapOK() const {
        ASSERT_EQ(alerts->size(), 1);
        const Alert alert = alerts->takeFirst();
        ASSERT_EQ(alert.actions.size(), 1);
        if (alert.actions[0].handler)
            alert.actions[0].handler();
    }

    standin::StandInServer server;
    const std::shared_ptr<QList<Alert>> alerts = std::make_shared<QList<Alert>>();
};

} // namespace quillo::test
