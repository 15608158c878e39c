/*
 * Tests the keychain-backed secure store against a live Secret Service, and the move of tokens
 * stored in an older layout. The first two tests use SecureStore::createDefault alongside separate
 * KeychainSecureStore objects to show that items are found by service name and live outside any
 * one object. OlderTokensTest installs a store on a test service as the shared store. It then
 * seeds older-layout items and calls AccessToken::shared().restoreFromKeychain(). Finally it
 * checks which tokens were chosen, the breadcrumb lines written and which items remain.
 */
#include "core/platform/SecureStore.h"
#include "core/backend/AccessToken.h"
#include "core/constants/InfoGuru.h"
#include "core/constants/NetworkConstants.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Clock.h"
#include "core/platform/KeychainSecureStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace quillo;

// Runs inside a private D-Bus session with gnome-keyring's Secret Service.
TEST(KeychainSecureStore, StoresReadsAndRemovesSecretsInTheSecretService) {
    const auto store = SecureStore::createDefault(QStringLiteral("quillo-tests"));
    // Stops here when no Secret Service is reachable, since the later reads would then say nothing
    // about the keychain.
    ASSERT_TRUE(store->isPersistent()) << "no Secret Service answered";

    // The item must be absent at the start. The test removes it at its end, so a failed earlier
    // run could leave it behind and fail this check.
    EXPECT_EQ(store->read(QStringLiteral("identity")).status, SecureStore::Status::NotFound);
    // The value includes a non-ASCII letter, so the read-back checks that text survives unchanged.
    ASSERT_TRUE(store->write(QStringLiteral("identity"), QStringLiteral("eyJ.token.ü")));
    const auto read = store->read(QStringLiteral("identity"));
    EXPECT_EQ(read.status, SecureStore::Status::Ok);
    EXPECT_EQ(read.value, QStringLiteral("eyJ.token.ü"));

    // A second store on the same service sees the same item: it is not held in memory.
    KeychainSecureStore other(QStringLiteral("quillo-tests"));
    EXPECT_EQ(other.read(QStringLiteral("identity")).value, QStringLiteral("eyJ.token.ü"));
    // The same key under a different service name is a different item.
    KeychainSecureStore elsewhere(QStringLiteral("another-service"));
    EXPECT_EQ(elsewhere.read(QStringLiteral("identity")).status, SecureStore::Status::NotFound);

    // Writing an existing key replaces its value; the next read returns the new one.
    ASSERT_TRUE(store->write(QStringLiteral("identity"), QStringLiteral("second")));
    EXPECT_EQ(store->read(QStringLiteral("identity")).value, QStringLiteral("second"));
    EXPECT_TRUE(store->remove(QStringLiteral("identity")));
    EXPECT_EQ(store->read(QStringLiteral("identity")).status, SecureStore::Status::NotFound);
    EXPECT_TRUE(store->remove(QStringLiteral("identity"))); // removing a missing item succeeds
}

TEST(KeychainSecureStore, AStoredSignInOutlivesTheProcessWithoutANotice) {
    QList<Alert> alerts;
    // Collects any alert raised while writing; none is expected when the store persists.
    AlertPresenter::setHook([&](const Alert& alert) { alerts.append(alert); });
    const auto store = SecureStore::createDefault(QStringLiteral("quillo-tests-session"));
    ASSERT_TRUE(store->write(QStringLiteral("refresh"), QStringLiteral("r1")));
    // Cleared before the test ends because the hook captures the local list by reference.
    AlertPresenter::setHook(nullptr);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(store->isPersistent());

    // What the next start finds.
    const auto next = SecureStore::createDefault(QStringLiteral("quillo-tests-session"));
    // A fresh store reads what the first one wrote, and a removal through one store is seen by the
    // other, so neither serves the value from its own copy.
    EXPECT_EQ(next->read(QStringLiteral("refresh")).value, u"r1");
    EXPECT_TRUE(next->remove(QStringLiteral("refresh")));
    EXPECT_EQ(store->read(QStringLiteral("refresh")).status, SecureStore::Status::NotFound);
}

// The tokens that earlier versions left in the Secret Service: under the item key as the service
// name, with the application's bundle identifier as the account.
class OlderTokensTest : public test::IsolatedTest {
protected:
    // Points the shared store at a dedicated service, so the test's writes through
    // SecureStore::shared() land where stored() reads. It then clears both layouts so each test
    // starts with no items.
    void SetUp() override {
        IsolatedTest::SetUp();
        SecureStore::setShared(SecureStore::createDefault(tokenService));
        ASSERT_TRUE(SecureStore::shared().isPersistent()) << "no Secret Service answered";
        // Older items use the bundle identifier as their account, so without one they cannot be
        // seeded or read.
        ASSERT_TRUE(bundleIdentifier);
        removeEverything();
    }
    void TearDown() override {
        // Clears the items before resetting AccessToken and the shared store, so no tokens are
        // left for a later run.
        removeEverything();
        AccessToken::resetForTesting();
        SecureStore::setShared(nullptr);
        IsolatedTest::TearDown();
    }

    void removeEverything() const {
        for (const QString& key : {idKey, refreshKey}) {
            // Older layout: service is the key, account is the bundle identifier. Current layout:
            // service is the test service, account is the key.
            KeychainSecureStore(key).remove(*bundleIdentifier);
            KeychainSecureStore(tokenService).remove(key);
        }
    }
    void writeOlder(const QString& key, const QString& value) const {
        ASSERT_TRUE(KeychainSecureStore(key).write(*bundleIdentifier, value));
    }
    // What a later start finds, read past every cache.
    SecureStore::ReadResult older(const QString& key) const {
        return KeychainSecureStore(key).read(*bundleIdentifier);
    }
    QString stored(const QString& key) const {
        return KeychainSecureStore(tokenService).read(key).value;
    }
    // Builds a JWT whose exp lies the given number of seconds after the clock's current whole
    // second. For example, 3600 gives an expiry one hour ahead of the clock.
    static QString tokenExpiringIn(qint64 seconds) {
        const qint64 now = std::chrono::floor<std::chrono::seconds>(Clock::current().now())
                               .time_since_epoch()
                               .count();
        return test::makeJwt(QJsonObject{{"sub", "auth0|older"}, {"exp", now + seconds}});
    }
    // Each test calls clearRecent just before a restore, so this returns only that restore's
    // lines.
    static QStringList logged() { return BreadcrumbLog::shared().recentLines(); }

    const QString tokenService = QStringLiteral("quillo-tests-tokens");
    const QString idKey = NetworkConstants::Keychain::idToken();
    const QString refreshKey = NetworkConstants::Keychain::refreshToken();
    const std::optional<QString> bundleIdentifier =
        InfoGuru::infoValue(QStringLiteral("CFBundleIdentifier"));
};

TEST_F(OlderTokensTest, BothAreMovedIntoTheTokenStoreInPlaceOfWhatItHeld) {
    // The older pair must win over the current pair, even though the current store also holds both
    // tokens, with an id token that expires in 60 seconds.
    const QString olderToken = tokenExpiringIn(3600);
    writeOlder(refreshKey, QStringLiteral("older-refresh"));
    writeOlder(idKey, olderToken);
    SecureStore::shared().write(refreshKey, QStringLiteral("stored-refresh"));
    SecureStore::shared().write(idKey, tokenExpiringIn(60));
    BreadcrumbLog::shared().clearRecent();

    AccessToken::shared().restoreFromKeychain();
    EXPECT_EQ(AccessToken::shared().refreshTokenString(), u"older-refresh");
    EXPECT_EQ(AccessToken::shared().tokenString(), olderToken);
    EXPECT_EQ(logged(), (QStringList{"Restoring tokens", "Both tokens restored"}));
    // After the move, both older items are gone and the test service holds the older values.
    EXPECT_EQ(older(refreshKey).status, SecureStore::Status::NotFound);
    EXPECT_EQ(older(idKey).status, SecureStore::Status::NotFound);
    EXPECT_EQ(stored(refreshKey), u"older-refresh");
    EXPECT_EQ(stored(idKey), olderToken);

    // The next start finds them in the token store.
    AccessToken::resetForTesting();
    BreadcrumbLog::shared().clearRecent();
    // The second start finds only the token store. It logs the refresh path instead of
    // both-restored, and the access token is still the older one.
    AccessToken::shared().restoreFromKeychain();
    EXPECT_EQ(AccessToken::shared().tokenString(), olderToken);
    EXPECT_EQ(logged(), (QStringList{"Restoring tokens", "Refresh token restored",
                                     "Access token refreshed"}));
}

TEST_F(OlderTokensTest, OneFoundAloneIsDeletedAndTheTokenStoreIsRead) {
    // One pass seeds only the older refresh token, the other only the older id token. Each pass
    // resets AccessToken and writes the current pair again.
    for (const QString& alone : {refreshKey, idKey}) {
        SCOPED_TRACE(alone.toStdString());
        AccessToken::resetForTesting();
        const QString storedToken = tokenExpiringIn(3600);
        SecureStore::shared().write(refreshKey, QStringLiteral("stored-refresh"));
        SecureStore::shared().write(idKey, storedToken);
        // An older item found on its own is deleted and ignored. The restore keeps the current
        // store's tokens and never logs that both were restored.
        writeOlder(alone,
                   alone == refreshKey ? QStringLiteral("older-refresh") : tokenExpiringIn(7200));
        BreadcrumbLog::shared().clearRecent();

        AccessToken::shared().restoreFromKeychain();
        EXPECT_EQ(AccessToken::shared().refreshTokenString(), u"stored-refresh");
        EXPECT_EQ(AccessToken::shared().tokenString(), storedToken);
        EXPECT_EQ(older(alone).status, SecureStore::Status::NotFound);
        EXPECT_FALSE(logged().contains(u"Both tokens restored"));
    }
}
