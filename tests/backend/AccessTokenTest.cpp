/*
 * Checks the shared AccessToken: how an identity token fills the user, the expiry, the keychain
 * and the manager, when a token counts as expiring soon, how the refresh token is stored and
 * removed, and how restore reads the keychain or moves both items from an older keychain wrapper.
 * Each fixture test runs against a fixed clock, an in-memory journaling keychain and an in-memory
 * older keychain. SetUp installs these as shared instances and then calls reset() to clear the
 * manager, token and user. Table tests call reset() again for each case, so no case sees the
 * previous one's token. The last test checks Jwt::decodePayload on its own.
 */
#include "core/backend/AccessToken.h"
#include "core/backend/APIManager.h"
#include "core/backend/User.h"
#include "core/constants/NetworkConstants.h"
#include "core/network/Jwt.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/MemorySecureStore.h"
#include "core/platform/OlderKeychain.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace quillo;
using namespace std::chrono;

namespace {

using test::makeJwt;

// Encodes with the URL-safe alphabet and no "=" padding, the form a token's parts take; a 17-byte
// payload gives 23 characters instead of 24.
QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Reads always report Status::Error instead of a missing item, and every write and remove fails,
// so a restore through it can be told apart from one that finds an empty keychain.
class UnreachableSecureStore final : public SecureStore {
public:
    ReadResult read(const QString&) override {
        return {Status::Error, {}, QStringLiteral("The Secret Service did not answer")};
    }
    bool write(const QString&, const QString&) override { return false; }
    bool remove(const QString&) override { return false; }
    bool isPersistent() const override { return true; }
};

// The keychain in memory, with a journal of what was asked of it.
class JournalingSecureStore final : public SecureStore {
public:
    // Each call appends "read ", "write " or "remove " and the key to journal before passing on to
    // m_items, so tests can compare the exact sequence of keychain calls.
    ReadResult read(const QString& key) override {
        journal << QStringLiteral("read ") + key;
        return m_items.read(key);
    }
    bool write(const QString& key, const QString& value) override {
        journal << QStringLiteral("write ") + key;
        return m_items.write(key, value);
    }
    bool remove(const QString& key) override {
        journal << QStringLiteral("remove ") + key;
        return m_items.remove(key);
    }
    bool isPersistent() const override { return true; }

    // Public so tests can clear it before the step they examine; it also records the fixture's own
    // item() reads.
    QStringList journal;

private:
    MemorySecureStore m_items;
};

// The items of earlier versions' keychain wrapper, in memory.
class MemoryOlderKeychain final : public OlderKeychain {
public:
    // QHash::operator[] inserts a null pointer for an unseen service, which is then replaced by an
    // empty store; later calls return that same store, so values the test writes are what the code
    // under test finds.
    std::shared_ptr<SecureStore> itemsOf(const QString& service) override {
        std::shared_ptr<MemorySecureStore>& items = m_services[service];
        if (!items)
            items = std::make_shared<MemorySecureStore>();
        return items;
    }
    // The item of this application's account under the service.
    std::optional<QString> item(const QString& service) {
        // The service name is the token's key and the account is bundleIdentifier; any status
        // other than Ok, including a missing item, becomes nullopt.
        const auto result = itemsOf(service)->read(bundleIdentifier);
        return result.status == SecureStore::Status::Ok ? std::optional(result.value)
                                                        : std::nullopt;
    }
    void write(const QString& service, const QString& value) {
        itemsOf(service)->write(bundleIdentifier, value);
    }

    const QString bundleIdentifier = QStringLiteral("app.quillo.desktop");

private:
    QHash<QString, std::shared_ptr<MemorySecureStore>> m_services;
};

class AccessTokenTest : public test::IsolatedTest {
protected:
    // The clock and both stores become the shared ones before reset(); TearDown resets while they
    // are still installed and only then sets both stores back to null.
    void SetUp() override {
        IsolatedTest::SetUp();
        Clock::setCurrent(clock);
        SecureStore::setShared(keychain);
        OlderKeychain::setShared(older);
        reset();
    }
    void TearDown() override {
        reset();
        OlderKeychain::setShared(nullptr);
        SecureStore::setShared(nullptr);
        IsolatedTest::TearDown();
    }
    // Static and separate from SetUp because table tests call it at the start of every case.
    static void reset() {
        APIManager::resetForTesting();
        AccessToken::resetForTesting();
        User::shared()->removeInfo();
    }

    // Floors to whole seconds to match the integer "exp" claim. Because the fixed clock sits
    // exactly on a second, exp = now() + 60 converts back to exactly clock->now() + 60 s, which
    // the expiry comparisons rely on.
    qint64 now() const { return floor<seconds>(clock->now()).time_since_epoch().count(); }
    // Goes through the journaling keychain, so each call adds a "read" entry; tests that compare
    // journal call this only after that comparison.
    std::optional<QString> item(const QString& key) const {
        const auto result = keychain->read(key);
        return result.status == SecureStore::Status::Ok ? std::optional(result.value)
                                                        : std::nullopt;
    }
    // Matches a whole breadcrumb line, not a substring.
    static bool logged(const QString& line) {
        return BreadcrumbLog::shared().recentLines().contains(line);
    }
    static AccessToken& token() { return AccessToken::shared(); }

    const std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(Instant(sys_days(year(2026) / 3 / 1)));
    const std::shared_ptr<JournalingSecureStore> keychain =
        std::make_shared<JournalingSecureStore>();
    const std::shared_ptr<MemoryOlderKeychain> older = std::make_shared<MemoryOlderKeychain>();
};

// The breadcrumb the tests take as evidence that the manager looked for a refresh while no refresh
// token was held.
const QString noRefreshToken = QStringLiteral(
    "Token is being refreshed without a refreshTokenString. It might have not being restored yet");

// One token with a subject, an e-mail and an expiry 60 s ahead must reach all five places at once.
TEST_F(AccessTokenTest, AnIdentityTokenFillsTheUserTheExpiryTheKeychainAndTheManager) {
    const QString jwt =
        makeJwt(QJsonObject{{"sub", "auth0|1"}, {"email", "ada@example.com"}, {"exp", now() + 60}});
    token().setTokenString(jwt);
    EXPECT_EQ(User::shared()->identifier(), u"auth0|1");
    EXPECT_EQ(User::shared()->email(), u"ada@example.com");
    EXPECT_EQ(token().expirationDate(), clock->now() + seconds(60));
    EXPECT_EQ(item(NetworkConstants::Keychain::idToken()), jwt);
    EXPECT_EQ(APIManager::shared().token(), jwt);
}

TEST_F(AccessTokenTest, ANewTokenKeepsNothingOfThePreviousOne) {
    struct Case {
        const char* name;
        QString jwt;
        std::optional<QString> identifier;
    };
    // Each case is unusable in some way: not a token, a payload that is a list, no "exp", an "exp"
    // given as text, and an "exp" of 1e20 seconds, too large for a date. A "sub" is still read
    // whenever the payload is an object.
    const QList<Case> cases{
        {"no token at all", QStringLiteral("not-a-token"), {}},
        {"payload is a list", makeJwt(QJsonArray{1}), {}},
        {"no expiry", makeJwt(QJsonObject{{"sub", "auth0|2"}}), QStringLiteral("auth0|2")},
        {"expiry as text", makeJwt(QJsonObject{{"sub", "auth0|2"}, {"exp", "soon"}}),
         QStringLiteral("auth0|2")},
        {"expiry past year 9999", makeJwt(QJsonObject{{"sub", "auth0|2"}, {"exp", 1e20}}),
         QStringLiteral("auth0|2")},
    };
    const QString first =
        makeJwt(QJsonObject{{"sub", "auth0|1"}, {"email", "ada@example.com"}, {"exp", now() + 60}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // A full token is set first, so each expectation shows what the second one clears rather
        // than what was never set.
        token().setTokenString(first);
        token().setTokenString(c.jwt);
        EXPECT_EQ(token().tokenString(), c.jwt);
        EXPECT_EQ(APIManager::shared().token(), c.jwt); // still used for requests
        // No usable expiry leaves expirationDate empty, and an empty expiry counts as expiring
        // soon.
        EXPECT_FALSE(token().expirationDate());
        EXPECT_TRUE(token().expiringSoon());
        EXPECT_EQ(User::shared()->identifier(), c.identifier);
        EXPECT_FALSE(User::shared()->email());
        EXPECT_EQ(item(NetworkConstants::Keychain::idToken()), first); // not stored
    }
}

// Passing nullopt clears the token string and the manager's token but keeps the expiry, the stored
// item and the user from the earlier token.
TEST_F(AccessTokenTest, SettingNoIdentityTokenOnlyTellsTheManager) {
    const QString jwt = makeJwt(QJsonObject{{"sub", "auth0|1"}, {"exp", now() + 60}});
    token().setTokenString(jwt);
    token().setTokenString(std::nullopt);
    EXPECT_FALSE(token().tokenString());
    EXPECT_FALSE(APIManager::shared().token());
    EXPECT_TRUE(logged(noRefreshToken)); // the manager looked for a refresh
    EXPECT_EQ(token().expirationDate(), clock->now() + seconds(60));
    EXPECT_EQ(item(NetworkConstants::Keychain::idToken()), jwt);
    EXPECT_EQ(User::shared()->identifier(), u"auth0|1");
}

// The boundary is inclusive: 300 s or more left is not soon. With exp = now() + 299 there are 299
// s left, under 300, so expiringSoon is true; with now() + 300 it is false.
TEST_F(AccessTokenTest, ATokenIsExpiringSoonUnlessItIsValidForThreeHundredSecondsMore) {
    struct Case {
        const char* name;
        std::optional<QString> jwt;
        bool expiringSoon;
    };
    const auto expiringIn = [&](qint64 s) { return makeJwt(QJsonObject{{"exp", now() + s}}); };
    // A missing token and a token with no "exp" both count as expiring soon.
    const QList<Case> cases{
        {"no token", std::nullopt, true},
        {"no expiry", makeJwt(QJsonObject{{"sub", "auth0|1"}}), true},
        {"300 s", expiringIn(300), false},
        {"301 s", expiringIn(301), false},
        {"299 s", expiringIn(299), true},
        {"expired", expiringIn(-1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.jwt)
            token().setTokenString(c.jwt);
        EXPECT_EQ(token().expiringSoon(), c.expiringSoon);
    }
    // An expiry written from outside counts as one read from the token.
    token().setExpirationDate(clock->now() + seconds(301));
    EXPECT_FALSE(token().expiringSoon());
}

// updateWith takes the identity token and then the refresh token; a nullopt refresh token removes
// both the value and its keychain item.
TEST_F(AccessTokenTest, TheRefreshTokenIsKeptInTheKeychainUntilItIsEmptied) {
    token().setRefreshTokenString(QStringLiteral("refresh-1"));
    EXPECT_EQ(item(NetworkConstants::Keychain::refreshToken()), u"refresh-1");
    // A login kit's sign-in without a refresh token leaves none behind.
    token().updateWith({makeJwt(QJsonObject{{"exp", now() + 3600}}), std::nullopt});
    EXPECT_FALSE(token().refreshTokenString());
    EXPECT_FALSE(item(NetworkConstants::Keychain::refreshToken()));
}

// removeInfo tells the manager, which logs the missing-refresh breadcrumb, yet no refresh is left
// running.
TEST_F(AccessTokenTest, RemoveInfoForgetsBothTokensWithoutStartingARefresh) {
    token().updateWith({makeJwt(QJsonObject{{"exp", now() + 3600}}), QStringLiteral("refresh-1")});
    token().removeInfo();
    EXPECT_FALSE(token().tokenString());
    EXPECT_FALSE(token().refreshTokenString());
    EXPECT_FALSE(token().expirationDate());
    EXPECT_FALSE(item(NetworkConstants::Keychain::idToken()));
    EXPECT_FALSE(item(NetworkConstants::Keychain::refreshToken()));
    EXPECT_TRUE(logged(noRefreshToken));
    EXPECT_FALSE(APIManager::shared().tokenBeingRefreshed());

    // Cleared so the restore's breadcrumbs are compared alone: with an empty keychain only
    // "Restoring tokens" is logged.
    BreadcrumbLog::shared().clearRecent();
    token().restoreFromKeychain();
    EXPECT_FALSE(token().tokenString());
    EXPECT_FALSE(token().refreshTokenString());
    EXPECT_EQ(BreadcrumbLog::shared().recentLines(), QStringList{"Restoring tokens"});
}

// Both items are in the keychain before the restore; the expected breadcrumbs show that the
// refresh token is restored before the access token.
TEST_F(AccessTokenTest, RestoreTakesBothTokensFromTheKeychain) {
    const QString jwt = makeJwt(QJsonObject{{"sub", "auth0|1"}, {"exp", now() + 3600}});
    keychain->write(NetworkConstants::Keychain::idToken(), jwt);
    keychain->write(NetworkConstants::Keychain::refreshToken(), QStringLiteral("refresh-1"));
    token().restoreFromKeychain();
    EXPECT_EQ(token().refreshTokenString(), u"refresh-1");
    EXPECT_EQ(token().tokenString(), jwt);
    EXPECT_FALSE(token().expiringSoon());
    EXPECT_EQ(User::shared()->identifier(), u"auth0|1");
    EXPECT_EQ(
        BreadcrumbLog::shared().recentLines(),
        (QStringList{"Restoring tokens", "Refresh token restored", "Access token refreshed"}));
}

// Each case preloads the keychain with one account and puts none, one or both items of another
// account into the older keychain; only when both are present do the older ones replace the
// keychain's.
TEST_F(AccessTokenTest, RestoreMovesTheTokensOfEarlierVersionsOnlyWhenBothAreThere) {
    const QString storedJwt = makeJwt(QJsonObject{{"sub", "auth0|1"}, {"exp", now() + 3600}});
    const QString olderJwt = makeJwt(QJsonObject{{"sub", "auth0|9"}, {"exp", now() + 7200}});
    const QString idKey = NetworkConstants::Keychain::idToken();
    const QString refreshKey = NetworkConstants::Keychain::refreshToken();
    const QStringList fromTheKeychain{"Restoring tokens", "Refresh token restored",
                                      "Access token refreshed"};
    struct Case {
        const char* name;
        bool olderRefresh;
        bool olderId;
    };
    for (const Case& c :
         {Case{"both", true, true}, Case{"the refresh token alone", true, false},
          Case{"the identity token alone", false, true}, Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        reset();
        keychain->write(idKey, storedJwt);
        keychain->write(refreshKey, QStringLiteral("stored-refresh"));
        if (c.olderRefresh)
            older->write(refreshKey, QStringLiteral("older-refresh"));
        if (c.olderId)
            older->write(idKey, olderJwt);
        // Cleared after the setup writes, so the journal holds only what the restore does.
        keychain->journal.clear();
        BreadcrumbLog::shared().clearRecent();

        token().restoreFromKeychain();

        // Moving needs both items; one alone is not enough.
        const bool moved = c.olderRefresh && c.olderId;
        EXPECT_EQ(token().refreshTokenString(),
                  moved ? QStringLiteral("older-refresh") : QStringLiteral("stored-refresh"));
        EXPECT_EQ(token().tokenString(), moved ? olderJwt : storedJwt);
        EXPECT_EQ(User::shared()->identifier(),
                  moved ? QStringLiteral("auth0|9") : QStringLiteral("auth0|1"));
        EXPECT_EQ(
            BreadcrumbLog::shared().recentLines(),
            (moved ? QStringList{"Restoring tokens", "Both tokens restored"} : fromTheKeychain));
        if (moved) {
            // The refresh token first, both into the keychain, which is not read.
            EXPECT_EQ(keychain->journal, (QStringList{"write " + refreshKey, "write " + idKey}));
            // item() is called only after the journal check because it adds read entries.
            EXPECT_EQ(item(idKey), olderJwt);
            EXPECT_EQ(item(refreshKey), u"older-refresh");
        }
        // Found or not, nothing of earlier versions is left for the next restore.
        EXPECT_FALSE(older->item(refreshKey));
        EXPECT_FALSE(older->item(idKey));
    }

    // The next restore reads the keychain.
    BreadcrumbLog::shared().clearRecent();
    token().restoreFromKeychain();
    EXPECT_EQ(BreadcrumbLog::shared().recentLines(), fromTheKeychain);
}

// The older items are written under the usual bundle identifier; with the "empty" fixture bundle
// the restore neither takes nor removes them, and the keychain is empty, so no token is restored.
TEST_F(AccessTokenTest, WithoutABundleIdentifierTheItemsOfEarlierVersionsAreNotLookedFor) {
    older->write(NetworkConstants::Keychain::refreshToken(), QStringLiteral("older-refresh"));
    older->write(NetworkConstants::Keychain::idToken(),
                 makeJwt(QJsonObject{{"exp", now() + 3600}}));
    useFixtureBundle(QStringLiteral("empty"));
    token().restoreFromKeychain();
    EXPECT_FALSE(token().refreshTokenString());
    EXPECT_FALSE(token().tokenString());
    EXPECT_TRUE(older->item(NetworkConstants::Keychain::refreshToken()));
    EXPECT_TRUE(older->item(NetworkConstants::Keychain::idToken()));
}

// updateWith first writes both tokens to the journaling keychain and keeps them in memory; the
// shared store is then swapped for one that cannot be read.
TEST_F(AccessTokenTest, AnUnreadableKeychainIsNotTakenForMissingTokens) {
    const QString jwt = makeJwt(QJsonObject{{"exp", now() + 3600}});
    token().updateWith({jwt, QStringLiteral("refresh-1")});
    SecureStore::setShared(std::make_shared<UnreachableSecureStore>());
    token().restoreFromKeychain();
    EXPECT_EQ(token().tokenString(), jwt);
    EXPECT_EQ(token().refreshTokenString(), u"refresh-1");
    // One "could not be read" breadcrumb for each of the two tokens.
    EXPECT_EQ(BreadcrumbLog::shared().recentLines().filter(u"could not be read").size(), 2);
}

// The cases are three parts with an object payload, two parts, four parts, a middle part that is
// not base64, a JSON array, and JSON cut short; only the first yields claims.
TEST(Jwt, OnlyThreePartsWithAJsonObjectPayloadDecode) {
    const QByteArray object = base64Url(R"({"sub":"auth0|1"})");
    struct Case {
        QByteArray token;
        bool decodes;
    };
    for (const Case& c : {Case{"h." + object + ".s", true}, Case{"h." + object, false},
                          Case{"h." + object + ".s.x", false}, Case{"h.!!!.s", false},
                          Case{"h." + base64Url("[1]") + ".s", false},
                          Case{"h." + base64Url("{\"sub\":") + ".s", false}}) {
        SCOPED_TRACE(c.token.constData());
        const auto claims = Jwt::decodePayload(QString::fromLatin1(c.token));
        EXPECT_EQ(claims.has_value(), c.decodes);
        if (claims) {
            EXPECT_EQ(claims->value("sub").toString(), u"auth0|1");
        }
    }
}

} // namespace
