#pragma once

#include "core/backend/APIManager.h"
#include "core/backend/AccessToken.h"
#include "core/backend/User.h"
#include "core/network/HttpClient.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Clock.h"
#include "core/platform/MemorySecureStore.h"
#include "core/platform/SecureStore.h"
#include "core/platform/Settings.h"
#include "support/TestEnvironment.h"

#include "standin/StandInServer.h"
#include "support/StandInSupport.h"

#include <algorithm>
#include <memory>

namespace quillo::test {

// How one request ended. `calls` counts the callbacks, so that a second one shows. Callbacks
// hold it by shared pointer: an answer that comes late never touches a finished test.
struct Outcome : std::enable_shared_from_this<Outcome> {
    int calls = 0;
    std::optional<QJsonValue> json;
    std::optional<HttpError> error;

    static std::shared_ptr<Outcome> make() { return std::make_shared<Outcome>(); }

    HttpClient::Success success() {
        return [self = shared_from_this()](const HttpResponse&,
                                           const std::optional<QJsonValue>& answer) {
            ++self->calls;
            self->json = answer;
        };
    }
    std::function<void()> done() {
        return [self = shared_from_this()] { ++self->calls; };
    }
    HttpClient::Failure failure() {
        return [self = shared_from_this()](const HttpError& failed) {
            ++self->calls;
            self->error = failed;
        };
    }
};

// Waits for the outcomes' callbacks, then lets any further ones arrive so that they show.
inline void waitForAll(const QList<std::shared_ptr<Outcome>>& outcomes) {
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(outcomes.cbegin(), outcomes.cend(),
                           [](const auto& outcome) { return outcome->calls > 0; });
    }));
    runQueued();
    for (const auto& outcome : outcomes)
        EXPECT_EQ(outcome->calls, 1);
}

// A backend test against the loopback stand-in: the client's addresses point at it, the keychain
// is in memory, the clock stands still (the server reads the same clock), and the request
// manager, the tokens and the user start empty.
class StandInTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        SecureStore::setShared(std::make_shared<MemorySecureStore>());
        Clock::setCurrent(clock);
        server.setClock([clock = clock] {
            return std::chrono::floor<std::chrono::seconds>(clock->now())
                .time_since_epoch()
                .count();
        });
        ASSERT_TRUE(listenAndPointAt(server));
        resetBackend();
    }

    void TearDown() override {
        resetBackend();
        Settings::clearOverrides();
        SecureStore::setShared(nullptr);
        IsolatedTest::TearDown();
    }

    static void resetBackend() {
        APIManager::resetForTesting();
        AccessToken::resetForTesting();
        User::shared()->removeInfo();
    }

    qint64 nowSeconds() const {
        return std::chrono::floor<std::chrono::seconds>(clock->now()).time_since_epoch().count();
    }

    // A new account whose tokens are stored, its identity token expiring `expiresIn` seconds from
    // now. Returns the account's subject.
    QString signIn(qint64 expiresIn, const QString& email = QStringLiteral("ada@example.com")) {
        return signInOn(server, email, nowSeconds() + expiresIn);
    }

    QStringList requestPaths() const { return requestPathsOf(server); }

    static QStringList breadcrumbsContaining(const QString& text) {
        return BreadcrumbLog::shared().recentLines().filter(text);
    }

    // 1 March 2026, 09:00 UTC.
    const std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(
        Instant(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1) + std::chrono::hours(9)));
    standin::StandInServer server;
};

} // namespace quillo::test
