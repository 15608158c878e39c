#include "core/backend/AccessToken.h"
#include "core/backend/APIManager.h"
#include "core/backend/User.h"
#include "core/constants/NetworkConstants.h"
#include "core/network/Jwt.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/MemorySecureStore.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace quillo;
using namespace std::chrono;

namespace {

QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// An unsigned token: the client never checks the signature.
QString makeJwt(const QJsonValue& claims) {
    const QByteArray payload = claims.isObject()
                                   ? QJsonDocument(claims.toObject()).toJson(QJsonDocument::Compact)
                                   : QJsonDocument(claims.toArray()).toJson(QJsonDocument::Compact);
    return QString::fromLatin1(base64Url(R"({"alg":"none"})") + '.' + base64Url(payload) +
                               ".signature");
}

class UnreachableSecureStore final : public SecureStore {
public:
    ReadResult read(const QString&) override {
        return {Status::Error, {}, QStringLiteral("The Secret Service did not answer")};
    }
    bool write(const QString&, const QString&) override { return false; }
    bool remove(const QString&) override { return false; }
    bool isPersistent() const override { return true; }
};

class AccessTokenTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        Clock::setCurrent(clock);
        SecureStore::setShared(keychain);
        reset();
    }
    void TearDown() override {
        reset();
        SecureStore::setShared(nullptr);
        IsolatedTest::TearDown();
    }
    static void reset() {
        APIManager::resetForTesting();
        AccessToken::resetForTesting();
        User::shared()->removeInfo();
    }

    qint64 now() const { return floor<seconds>(clock->now()).time_since_epoch().count(); }
    std::optional<QString> item(const QString& key) const {
        const auto result = keychain->read(key);
        return result.status == SecureStore::Status::Ok ? std::optional(result.value)
                                                        : std::nullopt;
    }
    static bool logged(const QString& line) {
        return BreadcrumbLog::shared().recentLines().contains(line);
    }
    static AccessToken& token() { return AccessToken::shared(); }

    const std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(Instant(sys_days(year(2026) / 3 / 1)));
    const std::shared_ptr<MemorySecureStore> keychain = std::make_shared<MemorySecureStore>();
};

const QString noRefreshToken = QStringLiteral(
    "Token is being refreshed without a refreshTokenString. It might have not being restored yet");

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
        token().setTokenString(first);
        token().setTokenString(c.jwt);
        EXPECT_EQ(token().tokenString(), c.jwt);
        EXPECT_EQ(APIManager::shared().token(), c.jwt); // still used for requests
        EXPECT_FALSE(token().expirationDate());
        EXPECT_TRUE(token().expiringSoon());
        EXPECT_EQ(User::shared()->identifier(), c.identifier);
        EXPECT_FALSE(User::shared()->email());
        EXPECT_EQ(item(NetworkConstants::Keychain::idToken()), first); // not stored
    }
}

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

TEST_F(AccessTokenTest, ATokenIsExpiringSoonUnlessItIsValidForThreeHundredSecondsMore) {
    struct Case {
        const char* name;
        std::optional<QString> jwt;
        bool expiringSoon;
    };
    const auto expiringIn = [&](qint64 s) { return makeJwt(QJsonObject{{"exp", now() + s}}); };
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
}

TEST_F(AccessTokenTest, TheRefreshTokenIsKeptInTheKeychainUntilItIsEmptied) {
    token().setRefreshTokenString(QStringLiteral("refresh-1"));
    EXPECT_EQ(item(NetworkConstants::Keychain::refreshToken()), u"refresh-1");
    // A login kit's sign-in without a refresh token leaves none behind.
    token().updateWith({makeJwt(QJsonObject{{"exp", now() + 3600}}), std::nullopt});
    EXPECT_FALSE(token().refreshTokenString());
    EXPECT_FALSE(item(NetworkConstants::Keychain::refreshToken()));
}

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

    BreadcrumbLog::shared().clearRecent();
    token().restoreFromKeychain();
    EXPECT_FALSE(token().tokenString());
    EXPECT_FALSE(token().refreshTokenString());
    EXPECT_EQ(BreadcrumbLog::shared().recentLines(), QStringList{"Restoring tokens"});
}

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

TEST_F(AccessTokenTest, AnUnreadableKeychainIsNotTakenForMissingTokens) {
    const QString jwt = makeJwt(QJsonObject{{"exp", now() + 3600}});
    token().updateWith({jwt, QStringLiteral("refresh-1")});
    SecureStore::setShared(std::make_shared<UnreachableSecureStore>());
    token().restoreFromKeychain();
    EXPECT_EQ(token().tokenString(), jwt);
    EXPECT_EQ(token().refreshTokenString(), u"refresh-1");
    EXPECT_EQ(BreadcrumbLog::shared().recentLines().filter(u"could not be read").size(), 2);
}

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
