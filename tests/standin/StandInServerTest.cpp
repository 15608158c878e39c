/*
 * Exercises StandInServer over real HTTP on the loopback interface. SetUp starts the server
 * listening, and each test drives its identity endpoints (sign-up, password login, token
 * delegation) and its versioned backend API through a QNetworkAccessManager. Each test then checks
 * both the HTTP replies and the state the server exposes through its accessors. The server's clock
 * is a lambda that reads the fixture's `now` field, so tests move time by adding to it, and token
 * issue and expiry claims follow exactly. wait() spins a local event loop, because server and
 * client share one thread. One test writes raw bytes on a QTcpSocket to reach split heads,
 * pipelining and connection close, which the network manager hides.
 */
#include "standin/StandInServer.h"
#include "support/Printers.h"
#include "support/StandInSupport.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillo::standin;

namespace {

// Starting value of the fake clock, in seconds. Expected iat and exp claims are written as offsets
// from it: a login 5 seconds later with a 600 second lifetime expects iat kNow + 5 and exp kNow +
// 605.
constexpr qint64 kNow = 1'489'478'703; // 14 March 2017
// Shared upper bound for wait() and for the raw socket test, so a server that never answers fails
// an expectation instead of hanging the run.
constexpr int kReplyTimeoutMs = 5000;
const QByteArray kJson = "application/json";
const QByteArray kForm = "application/x-www-form-urlencoded";

// Everything a test needs from one exchange, copied out before the QNetworkReply is released.
// status stays 0 when the reply carries no HTTP status attribute, because an invalid QVariant
// converts to 0.
struct Reply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    // A body that is not a JSON object, such as HTML or an array, parses to an empty object, so
    // code() then returns an empty string rather than throwing.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    QString code() const { return json().value(QStringLiteral("code")).toString(); }
};

using Fields = QList<std::pair<QString, QString>>;

// Strict form encoding: everything but the unreserved characters is escaped, "+" included.
QByteArray formBody(const Fields& fields) {
    // QUrl::toPercentEncoding leaves only unreserved characters as they are. For example, "p+ss
    // w&rd=%" becomes "p%2Bss%20w%26rd%3D%25", so a server that decodes "+" as a space would see a
    // different password.
    QByteArrayList pairs;
    for (const auto& [key, value] : fields)
        pairs << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    return pairs.join('&');
}

// The exact field set the login endpoint accepts. The refusal cases build their variants from it
// with with() and without(), so changing a field here moves the baseline that every refused login
// is measured against.
Fields loginFields(const QString& email, const QString& password) {
    return {{"client_id", "QuilloDesktopClient0000000000001"},
            {"connection", "Sevrana-Users"},
            {"device", "Ada's laptop"},
            {"grant_type", "password"},
            {"password", password},
            {"scope", "openid offline_access roles email"},
            {"username", email}};
}

// Minimal sign-up fields; the refusal test derives its malformed variants from these.
Fields signUpFields(const QString& email, const QString& password) {
    return {{"client_id", "QuilloDesktopClient0000000000001"},
            {"connection", "Sevrana-Users"},
            {"email", email},
            {"password", password}};
}

// Built as a JSON object because the delegation endpoint answers a form-encoded body with 415, as
// RefreshExchangesOnlyKnownRefreshTokens checks.
QJsonObject refreshBody(const QString& refreshToken) {
    return {{"client_id", "QuilloDesktopClient0000000000001"},
            {"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"},
            {"refresh_token", refreshToken},
            {"api_type", "app"},
            {"scope", "openid offline_access roles email"}};
}

// Takes the list by value, so the caller's list is untouched. It overwrites every entry with that
// key and adds nothing when the key is absent, so the result is then an unchanged copy.
Fields with(Fields fields, const QString& key, const QString& value) {
    for (auto& field : fields) {
        if (field.first == key)
            field.second = value;
    }
    return fields;
}

// Drops every entry with that key; used to build requests that lack one required field.
Fields without(Fields fields, const QString& key) {
    fields.removeIf([&](const auto& field) { return field.first == key; });
    return fields;
}

// Compact output keeps bodies byte-identical to what the server records, which the recorded-body
// comparisons rely on.
QByteArray jsonBody(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Index 0 is the token header and index 1 its claims. QList::value returns an empty part for an
// index past the end, and that decodes to an empty object instead of failing.
QJsonObject tokenPart(const QString& token, int index) {
    const QByteArray part = token.toLatin1().split('.').value(index);
    return QJsonDocument::fromJson(QByteArray::fromBase64(part, QByteArray::Base64UrlEncoding))
        .object();
}

// tries 0 marks a failed attempt: the tests expect such an entry to earn no badge and count no
// lesson. The completedAt strings keep milliseconds and an explicit offset, because the server
// refuses other date shapes.
QJsonObject progressEntry(qint64 lessonId, int tries, const QString& completedAt) {
    return {{"lessonId", lessonId},
            {"tutorialVersion", 3},
            {"tries", tries},
            {"startedAt", "2017-03-01T08:00:00.000+01:00"},
            {"completedAt", completedAt}};
}

class StandInServerTest : public ::testing::Test {
protected:
    // The clock is set before listening so that no request is ever served with the server's
    // default clock. The lambda captures this, so every token the server issues reads the current
    // `now`.
    void SetUp() override {
        server.setClock([this] { return now; });
        ASSERT_TRUE(server.listen());
    }

    // Sends without waiting and hands the reply to the caller. wait() later releases it.
    // User-Agent is always set because the server refuses requests without one, as the raw socket
    // test shows with missing_user_agent. Content-Type is added only when given, so body-less
    // requests carry none.
    QNetworkReply* start(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                         const QByteArray& contentType = {},
                         const QList<std::pair<QByteArray, QByteArray>>& headers = {}) {
        QNetworkRequest request(url);
        request.setRawHeader("User-Agent", "Quillo/1.0 Linux/12 (test)");
        if (!contentType.isEmpty())
            request.setRawHeader("Content-Type", contentType);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        return network.sendCustomRequest(request, method, body);
    }

    // The single-shot timer bounds the loop, and the isFinished check skips exec when the reply
    // already completed. Without that check, a finished signal emitted before connect would leave
    // the loop waiting for the full timeout. deleteLater runs once control returns to an event
    // loop, after the body has been read.
    static Reply wait(QNetworkReply* reply) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kReplyTimeoutMs, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        EXPECT_TRUE(reply->isFinished()) << "no answer in time";
        Reply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                     reply->rawHeader("Content-Type"), reply->readAll()};
        reply->deleteLater();
        return result;
    }

    // Identity paths are joined to the identity base URL with a single slash, for example
    // "oauth/ro" or "delegation".
    Reply identity(const QString& path, const QByteArray& body, const QByteArray& contentType,
                   const QList<std::pair<QByteArray, QByteArray>>& headers = {}) {
        return wait(start("POST", QUrl(server.identityBaseUrl().toString() + '/' + path), body,
                          contentType, headers));
    }

    // Posts the fields as a strict form body to the password-login path.
    Reply login(const Fields& fields) { return identity("oauth/ro", formBody(fields), kForm); }

    // The recorded paths start with "/api/v1/", so backendBaseUrl ends in "/api" and this adds
    // only the version segment.
    QUrl backendUrl(const QString& path) const {
        return QUrl(server.backendBaseUrl().toString() + "/v1/" + path);
    }

    // The content type is dropped for an empty body, so GET and DELETE requests never carry one.
    // The token always travels as a Bearer Authorization header, including an empty token.
    Reply backend(const QByteArray& method, const QString& path, const QString& token,
                  const QByteArray& body = {}, const QByteArray& contentType = kJson) {
        return wait(start(method, backendUrl(path), body,
                          body.isEmpty() ? QByteArray() : contentType,
                          {{"Authorization", "Bearer " + token.toLatin1()}}));
    }

    // Serialises the object compactly and sends it as JSON.
    Reply backend(const QByteArray& method, const QString& path, const QString& token,
                  const QJsonObject& body) {
        return backend(method, path, token, jsonBody(body));
    }

    // A signed-in account: its sub and identity token.
    std::pair<QString, QString> signedIn(const QString& email = "ada@example.com") {
        // Creates the account and issues tokens through server methods rather than HTTP. These
        // calls leave the request log empty, which is why the progress test can read its own POST
        // as requests().first().
        const QString sub = server.createAccount(email, "correct horse");
        return {sub, server.issueTokens(sub).idToken};
    }

    // Mutable so tests can advance time between requests; the server reads it only through the
    // clock set in SetUp.
    qint64 now = kNow;
    StandInServer server;
    QNetworkAccessManager network;
};

TEST_F(StandInServerTest, SignUpThenLoginIssuesTokensWithTheAccountsClaims) {
    // With a 600 second lifetime, the exp claim is expected at iat + 600.
    server.setTokenLifetime(600);
    const QString password = "p+ss w&rd=%"; // survives only a strict form encoding
    const Reply signUp = identity("dbconnections/signup",
                                  formBody(signUpFields("Ada@Example.com", password)), kForm);
    // The body is printed on failure so the server's error code shows in the test log.
    ASSERT_EQ(signUp.status, 200) << signUp.body.constData();
    EXPECT_EQ(signUp.contentType, kJson);
    // The account id comes back as "_id" and must be 24 characters; the sub claim is built from
    // this same id.
    const QString id = signUp.json().value("_id").toString();
    EXPECT_EQ(id.size(), 24);
    // The mixed-case address from sign-up comes back lowercased, so accounts are stored under a
    // normalised email.
    EXPECT_EQ(signUp.json().value("email").toString(), "ada@example.com");

    // Moves the clock so that iat (kNow + 5) can be told apart from the sign-up time.
    now += 5;
    const Reply answer = login(loginFields("ada@example.com", password));
    ASSERT_EQ(answer.status, 200) << answer.body.constData();
    const QJsonObject tokens = answer.json();
    EXPECT_EQ(tokens.value("token_type").toString(), "bearer");
    EXPECT_FALSE(tokens.value("refresh_token").toString().isEmpty());

    const QString idToken = tokens.value("id_token").toString();
    EXPECT_EQ(tokenPart(idToken, 0), (QJsonObject{{"alg", "HS256"}, {"typ", "JWT"}}));
    const QJsonObject claims = tokenPart(idToken, 1);
    // The sub is the sign-up id behind a fixed prefix, which ties the identity token to that
    // account.
    EXPECT_EQ(claims.value("sub").toString(), "auth0|" + id);
    EXPECT_EQ(claims.value("email").toString(), "ada@example.com");
    EXPECT_EQ(claims.value("iat").toInteger(), kNow + 5);
    EXPECT_EQ(claims.value("exp").toInteger(), kNow + 5 + 600);

    // Proves the issued identity token is accepted by the backend half of the same server.
    EXPECT_EQ(backend("GET", "user/settings", idToken).status, 200);

    // Index 0 is the sign-up and index 1 the login, so the log keeps requests in arrival order.
    // Header lookup takes a lowercase name.
    const RecordedRequest recorded = server.requests().at(1);
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.path, "/identity/oauth/ro");
    EXPECT_EQ(recorded.header("content-type"), QString::fromLatin1(kForm));
    // The recorded body must equal the strict encoding byte for byte, so the server logs the raw
    // body rather than a re-encoded form.
    EXPECT_EQ(recorded.body, formBody(loginFields("ada@example.com", password)));
}

TEST_F(StandInServerTest, SignUpRefusesTakenAddressesWeakPasswordsAndOtherShapes) {
    // Registered directly, so the first case can check that a differently cased address still
    // collides.
    server.createAccount("taken@example.com", "whatever");
    const struct {
        const char* name;
        QByteArray body;
        QByteArray contentType;
        int status;
        QString code;
    } cases[] = {
        {"taken address, any case", formBody(signUpFields("Taken@example.com", "longenough")),
         kForm, 400, "user_exists"},
        {"five characters", formBody(signUpFields("new@example.com", "12345")), kForm, 400,
         "invalid_password"},
        {"not an address", formBody(signUpFields("new.example.com", "123456")), kForm, 400,
         "invalid_email"},
        {"other connection",
         formBody(with(signUpFields("new@example.com", "123456"), "connection", "x")), kForm, 400,
         "invalid_connection"},
        {"no password", formBody(without(signUpFields("new@example.com", "123456"), "password")),
         kForm, 400, "invalid_request"},
        {"JSON body", jsonBody({{"email", "new@example.com"}}), kJson, 415,
         "unsupported_media_type"},
    };
    // Every refusal must also carry a non-empty error_description, whatever its code.
    for (const auto& c : cases) {
        const Reply reply = identity("dbconnections/signup", c.body, c.contentType);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.code(), c.code) << c.name;
        EXPECT_FALSE(reply.json().value("error_description").toString().isEmpty()) << c.name;
    }
    // A one-character password together with a taken address still yields the user-exists
    // description, so the taken-address check is made before the password-length check.
    EXPECT_EQ(
        identity("dbconnections/signup", formBody(signUpFields("taken@example.com", "x")), kForm)
            .json()
            .value("description")
            .toString(),
        "The user already exists.");
    // The address refused in earlier cases signs up normally, so none of the refused attempts
    // created an account.
    EXPECT_EQ(
        identity("dbconnections/signup", formBody(signUpFields("new@example.com", "123456")), kForm)
            .status,
        200);
}

TEST_F(StandInServerTest, LoginRefusesWrongCredentialsAndAnyOtherVocabulary) {
    // The password contains "+" and a space so that any loose decoding on the server side would
    // break the login.
    server.createAccount("ada@example.com", "p+ss word");
    const Fields good = loginFields("ada@example.com", "p+ss word");
    // Each case changes exactly one aspect of an otherwise valid login, so the expected code pins
    // down which rule the server applies.
    const struct {
        const char* name;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        int status;
        QString code;
    } cases[] = {
        {"wrong password",
         formBody(with(good, "password", "p+ss words")),
         {},
         401,
         "invalid_user_password"},
        {"unknown user",
         formBody(with(good, "username", "bob@example.com")),
         {},
         401,
         "invalid_user_password"},
        {"unescaped plus", formBody(good).replace("%2B", "+"), {}, 401, "invalid_user_password"},
        {"other client",
         formBody(with(good, "client_id", "SomeOtherClient00000000000000001")),
         {},
         401,
         "invalid_client"},
        {"other grant",
         formBody(with(good, "grant_type", "client_credentials")),
         {},
         400,
         "unsupported_grant_type"},
        {"other scope", formBody(with(good, "scope", "openid")), {}, 400, "invalid_scope"},
        {"no device", formBody(without(good, "device")), {}, 400, "invalid_request"},
        {"extra field", formBody(good + Fields{{"audience", "x"}}), {}, 400, "invalid_request"},
        {"Authorization header",
         formBody(good),
         {{"Authorization", "Bearer x"}},
         400,
         "invalid_request"},
    };
    // All cases use the form content type, so only the body or the extra header differs from a
    // good login.
    for (const auto& c : cases) {
        const Reply reply = identity("oauth/ro", c.body, kForm, c.headers);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.code(), c.code) << c.name;
    }
    // A wrong password reports the same code and description as an unknown user, which the cases
    // above also show with 401 invalid_user_password for both.
    const Reply wrong = login(with(good, "password", "nope"));
    EXPECT_EQ(wrong.json().value("error").toString(), "invalid_user_password");
    EXPECT_EQ(wrong.json().value("error_description").toString(), "Wrong email or password.");

    // Username matching ignores case, as the sign-up normalisation suggests.
    EXPECT_EQ(login(with(good, "username", "ADA@example.com")).status, 200);
    // Changing the accepted client id makes the new id log in and the default one get 401, so the
    // server accepts only one client id at a time.
    server.setClientId("AnotherClientIdentifier000000042");
    EXPECT_EQ(login(with(good, "client_id", "AnotherClientIdentifier000000042")).status, 200);
    EXPECT_EQ(login(good).status, 401);
}

TEST_F(StandInServerTest, RefreshExchangesOnlyKnownRefreshTokens) {
    server.createAccount("ada@example.com", "correct horse");
    const QJsonObject tokens = login(loginFields("ada@example.com", "correct horse")).json();
    const QString refreshToken = tokens.value("refresh_token").toString();

    // Advancing 100 seconds makes the refreshed token's iat and exp differ from the login token's.
    now += 100;
    const Reply refreshed = identity("delegation", jsonBody(refreshBody(refreshToken)), kJson);
    ASSERT_EQ(refreshed.status, 200) << refreshed.body.constData();
    const QString idToken = refreshed.json().value("id_token").toString();
    // The refreshed identity token must differ from the one issued at login.
    EXPECT_NE(idToken, tokens.value("id_token").toString());
    // exp = kNow + 100 + 3600, so the default token lifetime is 3600 seconds, counted from the
    // refresh time.
    EXPECT_EQ(tokenPart(idToken, 1).value("exp").toInteger(), kNow + 100 + 3600);
    EXPECT_EQ(tokenPart(idToken, 1).value("email").toString(), "ada@example.com");
    EXPECT_EQ(backend("GET", "user/settings", idToken).status, 200);

    // Same body but a different grant type: refused with 400, so the grant string is matched
    // exactly.
    QJsonObject otherGrant = refreshBody(refreshToken);
    otherGrant.insert("grant_type", "refresh_token");
    EXPECT_EQ(identity("delegation", jsonBody(otherGrant), kJson).status, 400);
    // A refresh token the server never issued gets 401.
    EXPECT_EQ(identity("delegation", jsonBody(refreshBody("unknown")), kJson).status, 401);
    EXPECT_EQ(identity("delegation", formBody({{"refresh_token", refreshToken}}), kForm).status,
              415);

    // setRefreshFails makes even a known refresh token fail with 401 invalid_refresh_token. After
    // turning it off, the same token works again, so a refresh does not use up the refresh token.
    server.setRefreshFails(true);
    const Reply refused = identity("delegation", jsonBody(refreshBody(refreshToken)), kJson);
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.code(), "invalid_refresh_token");
    server.setRefreshFails(false);
    EXPECT_EQ(identity("delegation", jsonBody(refreshBody(refreshToken)), kJson).status, 200);
}

TEST_F(StandInServerTest, ProgressRoundTripReturnsTheEntriesAsPostedPerAccountAndCourse) {
    const auto [sub, token] = signedIn();
    // The second entry has no startedAt or completedAt, so those fields are optional and are
    // stored as omitted.
    const QJsonArray entries{progressEntry(1, 1, "2017-03-01T08:05:00.000+01:00"),
                             QJsonObject{{"lessonId", 2}, {"tutorialVersion", 3}, {"tries", 0}}};
    const QByteArray body = jsonBody({{"progress", entries}});
    const Reply posted = backend("POST", "tutorials/127/progress", token, body);
    ASSERT_EQ(posted.status, 200) << posted.body.constData();
    EXPECT_EQ(posted.contentType, kJson);

    const Reply fetched = backend("GET", "tutorials/127/progress", token);
    // The GET returns exactly the posted array, in the posted order and without extra fields.
    EXPECT_EQ(fetched.json(), (QJsonObject{{"progress", entries}}));
    EXPECT_EQ(server.progress(sub, 127), entries);
    // Another course and another account both read an empty array, so progress is keyed by both
    // account and course.
    EXPECT_EQ(backend("GET", "tutorials/5/progress", token).json(),
              (QJsonObject{{"progress", QJsonArray()}}));
    EXPECT_EQ(backend("GET", "tutorials/127/progress", signedIn("bob@example.com").second).json(),
              (QJsonObject{{"progress", QJsonArray()}}));

    // This is the progress POST, because signedIn() sends no HTTP requests.
    const RecordedRequest recorded = server.requests().first();
    EXPECT_EQ(recorded.path, "/api/v1/tutorials/127/progress");
    EXPECT_EQ(recorded.header("authorization"), "Bearer " + token);
    EXPECT_EQ(recorded.header("content-type"), QString::fromLatin1(kJson));
    EXPECT_EQ(recorded.body, body);
}

TEST_F(StandInServerTest, ProgressEntriesOfAnotherShapeAreRefusedAndNotStored) {
    const auto [sub, token] = signedIn();
    QJsonObject textLesson = progressEntry(1, 1, "2017-03-01T08:05:00.000+01:00");
    // Replaces the numeric lessonId with text; type checks are strict.
    textLesson.insert("lessonId", "1");
    const struct {
        const char* name;
        QJsonObject body;
    } cases[] = {
        {"no progress array", {{"progress", QJsonObject()}}},
        {"lesson id as text", {{"progress", QJsonArray{textLesson}}}},
        {"date without milliseconds",
         {{"progress", QJsonArray{progressEntry(1, 1, "2017-03-01T08:05:00+01:00")}}}},
        {"date with a space for the plus",
         {{"progress", QJsonArray{progressEntry(1, 1, "2017-03-01T08:05:00.000 01:00")}}}},
    };
    // Each case is refused as a whole with invalid_body.
    for (const auto& c : cases) {
        const Reply reply = backend("POST", "tutorials/127/progress", token, c.body);
        EXPECT_EQ(reply.status, 400) << c.name;
        EXPECT_EQ(reply.code(), "invalid_body") << c.name;
    }
    // No refused body stored anything, so validation happens before any entry is saved.
    EXPECT_TRUE(server.progress(sub, 127).isEmpty());
}

TEST_F(StandInServerTest, BackendRefusesRequestsWithoutAValidUnexpiredTokenOfThisServer) {
    const auto [sub, token] = signedIn();
    // A second server that never listens, used only to mint a token with the right sub and a
    // future exp that this server must still refuse.
    StandInServer otherServer;
    otherServer.setClock([this] { return now; });
    // Keeps the header and signature segments but swaps the claims for another sub. The signature
    // then no longer matches, so the server must reject the token rather than trust the claims.
    QStringList tampered = token.split('.');
    tampered[1] = QString::fromLatin1(
        jsonBody({{"sub", "auth0|someone"}, {"exp", kNow + 3600}})
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));

    const struct {
        const char* name;
        QByteArray authorization;
        int status;
    } cases[] = {
        {"no header", {}, 401},
        {"other scheme", "Basic " + token.toLatin1(), 401},
        {"other server's token",
         "Bearer " + otherServer.issueIdentityToken(sub, "ada@example.com", kNow + 60).toLatin1(),
         401},
        {"tampered claims", "Bearer " + tampered.join('.').toLatin1(), 401},
        {"expiring now", "Bearer " + server.issueIdentityToken(sub, "", kNow).toLatin1(), 401},
        {"expiring in a second",
         "Bearer " + server.issueIdentityToken(sub, "", kNow + 1).toLatin1(), 200},
    };
    for (const auto& c : cases) {
        // The no-header case sends no Authorization at all, which is different from sending an
        // empty one.
        QList<std::pair<QByteArray, QByteArray>> headers;
        if (!c.authorization.isEmpty())
            headers.append({"Authorization", c.authorization});
        const Reply reply = wait(start("GET", backendUrl("user/settings"), {}, {}, headers));
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.contentType, kJson) << c.name;
        // Refused requests still answer in JSON, with code "unauthorized" and a description.
        if (c.status == 401) {
            EXPECT_EQ(reply.code(), "unauthorized") << c.name;
            EXPECT_FALSE(reply.json().value("error_description").toString().isEmpty()) << c.name;
        }
    }

    // With a 60 second lifetime the token passes at +59 and fails at +60, the same strict boundary
    // checked through the wire.
    server.setTokenLifetime(60);
    const QString shortLived = server.issueTokens(sub).idToken;
    now += 59;
    EXPECT_EQ(backend("GET", "user/settings", shortLived).status, 200);
    now += 1;
    EXPECT_EQ(backend("GET", "user/settings", shortLived).status, 401);
}

TEST_F(StandInServerTest, UnknownPathsWrongMethodsAndWrongBodiesAreRefused) {
    const QString token = signedIn().second;
    const struct {
        const char* name;
        QByteArray method;
        QString path;
        QByteArray body;
        QByteArray contentType;
        int status;
        QString code;
    } cases[] = {
        {"form body", "PATCH", "user/settings", "dailyLessonsGoal=5", kForm, 415,
         "unsupported_media_type"},
        {"broken JSON", "PATCH", "user/settings", "{\"dailyLessonsGoal\":", kJson, 400,
         "invalid_json"},
        {"JSON array", "PATCH", "user/settings", "[5]", kJson, 400, "invalid_json"},
        {"DELETE", "DELETE", "user/settings", {}, {}, 405, "method_not_allowed"},
        {"GET of a POST path",
         "GET",
         "user/achievements/confirm",
         {},
         {},
         405,
         "method_not_allowed"},
        {"unknown path", "GET", "user/unknown", {}, {}, 404, "not_found"},
        {"course that is not a number", "GET", "tutorials/abc/progress", {}, {}, 404, "not_found"},
        {"trailing slash", "GET", "user/settings/", {}, {}, 404, "not_found"},
    };
    // Every refusal answers in JSON with a code and an error_description field, even for unknown
    // paths.
    for (const auto& c : cases) {
        const Reply reply = backend(c.method, c.path, token, c.body, c.contentType);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(reply.code(), c.code) << c.name;
        EXPECT_EQ(reply.contentType, kJson) << c.name;
        EXPECT_TRUE(reply.json().contains("error_description")) << c.name;
    }
    // Sent without any token: an unknown API version answers 404, not 401.
    EXPECT_EQ(
        wait(start("GET", QUrl(server.backendBaseUrl().toString() + "/v2/user/settings"))).status,
        404);
}

// Below QNetworkAccessManager: split and pipelined requests, a missing User-Agent, and closing.
TEST_F(StandInServerTest, OneConnectionServesRequestsInOrderAndClosesWhenAsked) {
    QTcpSocket socket;
    // A raw socket reaches framing behaviour that QNetworkAccessManager hides. The writes below
    // split the head inside a header name and the body after three bytes.
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(socket.waitForConnected(kReplyTimeoutMs));
    const QByteArray body = "{\"x\":1}";
    socket.write("POST /api/v1/user/visits HTTP/1.1\r\nHost: t\r\nUser-Agent: t\r\n"
                 "Content-Type: application/json\r\nContent-Le");
    socket.flush();
    // Letting the server's event loop run between writes forces it to handle the partial head and
    // resume parsing when more bytes arrive.
    quillo::test::roundTripTo(server); // the server reads a partial head meanwhile
    socket.write("ngth: " + QByteArray::number(body.size()) + "\r\n\r\n" + body.left(3));
    socket.flush();
    quillo::test::roundTripTo(server);
    // The rest of the body is followed by two pipelined requests. The first has no User-Agent, and
    // the second asks for a close. The POST itself has no token, so the three answers are expected
    // as 401, 400 and 404, in request order.
    socket.write(body.mid(3) + "GET /api/v1/user/settings HTTP/1.1\r\nHost: t\r\n\r\n" +
                 "GET /nowhere HTTP/1.1\r\nHost: t\r\nUser-Agent: t\r\nConnection: close\r\n\r\n");

    // The server runs on this thread, so wait with the event loop, never with waitForReadyRead.
    QByteArray received;
    // Reads arrive through the event loop, which also drives the server on this thread.
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    // The socket closing is what ends the wait. The server only closes after answering the request
    // that asked for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                                kReplyTimeoutMs));
    // Picks up any bytes that arrived together with the close.
    received += socket.readAll();

    QList<int> statuses;
    // Each status line starts with "HTTP/1.1 " and its three-digit code starts 9 bytes later; for
    // example, "HTTP/1.1 404" yields 404.
    for (qsizetype at = received.indexOf("HTTP/1.1 "); at >= 0;
         at = received.indexOf("HTTP/1.1 ", at + 1))
        statuses << received.mid(at + 9, 3).toInt();
    EXPECT_EQ(statuses, (QList<int>{401, 400, 404}));
    EXPECT_TRUE(received.contains("missing_user_agent"));
    // The last answer ends with its JSON body, so the server finished writing before it closed.
    EXPECT_TRUE(received.endsWith("}"));
    // Refused requests are logged too, and the POST body recorded whole shows the split writes
    // were joined.
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests().first().body, body);
}

TEST_F(StandInServerTest, FaultsReplaceOrDelayTheAnswersTheyMatch) {
    const auto [sub, token] = signedIn();
    const QJsonObject body{
        {"progress", QJsonArray{progressEntry(1, 1, "2017-03-01T08:05:00.000+01:00")}}};
    // The fault's path "/api/v1/tutorials/127" matches the POST to "tutorials/127/progress" but
    // not to course 128 or a GET, so a fault matches on method and on the start of the path. Its
    // trailing 1 lets it fire once, as the "used up" step shows.
    server.addFault({"POST", "/api/v1/tutorials/127", 500,
                     jsonBody({{"code", "server_error"}, {"error_description", "Down."}}), kJson, 0,
                     1});

    EXPECT_EQ(backend("GET", "tutorials/127/progress", token).status, 200);        // other method
    EXPECT_EQ(backend("POST", "tutorials/128/progress", token, body).status, 200); // other course
    const Reply failed = backend("POST", "tutorials/127/progress", token, body);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.code(), "server_error");
    // A replaced answer skips the normal handling, so nothing was stored for course 127.
    EXPECT_TRUE(server.progress(sub, 127).isEmpty()); // replaced answers do nothing
    EXPECT_EQ(backend("POST", "tutorials/127/progress", token, body).status, 200); // used up
    EXPECT_EQ(server.progress(sub, 127).size(), 1);

    // An empty method matches GET, and -1 keeps the fault firing on both requests below until
    // clearFaults.
    server.addFault({{}, "/api/v1/user/settings", 200, "<html></html>", "text/html", 0, -1});
    for (int i = 0; i < 2; ++i) {
        const Reply html = backend("GET", "user/settings", token);
        EXPECT_EQ(html.contentType, "text/html");
        EXPECT_EQ(html.body, "<html></html>");
    }
    server.clearFaults();
    EXPECT_EQ(backend("GET", "user/settings", token).contentType, kJson);

    // Status 0 with an empty body and a 300 delay leaves the normal answer in place and only holds
    // it back, as the three achievements in the delayed reply show.
    server.addFault({"GET", "/api/v1/user/achievements", 0, {}, {}, 300, 1});
    QStringList finished;
    // Started without waiting so a fast request can run while this one is held.
    QNetworkReply* slow = start("GET", backendUrl("user/achievements"), {}, {},
                                {{"Authorization", "Bearer " + token.toLatin1()}});
    QObject::connect(slow, &QNetworkReply::finished, [&] { finished << "slow"; });
    // The fast request completes while the slow one is still delayed, so a delayed answer does not
    // block other requests on the shared thread.
    const Reply fast = backend("GET", "user/settings", token);
    finished << "fast";
    const Reply delayed = wait(slow);
    EXPECT_EQ(finished, (QStringList{"fast", "slow"}));
    EXPECT_EQ(fast.status, 200);
    EXPECT_EQ(delayed.status, 200);
    EXPECT_EQ(delayed.json().value("achievements").toArray().size(), 3); // the normal answer
}

TEST_F(StandInServerTest, EarnedBadgesStayPendingUntilConfirmed) {
    const auto [sub, token] = signedIn();
    // The spy counts the signal the server emits when a badge is earned.
    QSignalSpy earned(&server, &StandInServer::achievementsEarned);
    EXPECT_EQ(backend("GET", "user/achievements/next", token).json(),
              (QJsonObject{{"achievements", QJsonArray()}}));
    // tries 0 marks a failed attempt, which earns no badge.
    backend("POST", "tutorials/127/progress", token,
            {{"progress", QJsonArray{progressEntry(1, 0, "2017-03-01T08:05:00.000+01:00")}}});
    EXPECT_EQ(earned.count(), 0); // a failed challenge earns nothing

    backend("POST", "tutorials/127/progress", token,
            {{"progress", QJsonArray{progressEntry(2, 1, "2017-03-01T08:15:00.000+01:00")}}});
    ASSERT_EQ(earned.count(), 1);
    // The signal carries the learner's private channel name, the same name the subscribe endpoint
    // returns.
    EXPECT_EQ(earned.first().first().toString(), "private-user-" + sub);
    const QJsonObject firstLesson{{"id", "first_lesson"},
                                  {"isCompleted", true},
                                  {"level", 1},
                                  {"multiplier", 1},
                                  {"title", "First steps"},
                                  {"description", "Finish your first lesson."}};
    // Two fetches return the same badge, so reading pending badges never clears them.
    for (int i = 0; i < 2; ++i) { // fetching does not confirm
        EXPECT_EQ(backend("GET", "user/achievements/next", token).json(),
                  (QJsonObject{{"achievements", QJsonArray{firstLesson}}}));
    }
    // The full list holds three badges: the earned one first, then badges not yet completed.
    const QJsonArray all =
        backend("GET", "user/achievements", token).json().value("achievements").toArray();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].toObject(), firstLesson);
    EXPECT_FALSE(all[1].toObject().value("isCompleted").toBool());

    const QJsonObject confirm{{"achievementId", "first_lesson"}, {"level", 1}};
    // Confirming by id and level clears the badge from the pending set, and a second confirm still
    // answers 200.
    EXPECT_EQ(backend("POST", "user/achievements/confirm", token, confirm).status, 200);
    EXPECT_TRUE(server.pendingAchievements(sub).isEmpty());
    EXPECT_EQ(backend("GET", "user/achievements/next", token).json(),
              (QJsonObject{{"achievements", QJsonArray()}}));
    EXPECT_EQ(backend("POST", "user/achievements/confirm", token, confirm).status, 200);
    // A badge id and level that are not pending give 404, while a body without a level gives 400.
    EXPECT_EQ(backend("POST", "user/achievements/confirm", token,
                      {{"achievementId", "streak"}, {"level", 1}})
                  .status,
              404);
    EXPECT_EQ(
        backend("POST", "user/achievements/confirm", token, {{"achievementId", "streak"}}).status,
        400);
}

TEST_F(StandInServerTest, ActivityCountsLessonsPerLearnerDayWithStreaks) {
    const auto [sub, token] = signedIn();
    // Each day of the activity reply must report this goal.
    server.setDailyLessonsGoal(sub, 5);
    const QJsonArray entries{
        progressEntry(1, 1, "2017-03-01T08:00:00.000+01:00"),
        progressEntry(2, 2, "2017-03-01T00:30:00.000+01:00"), // 28 February in UTC
        progressEntry(3, 1, "2017-03-02T23:30:00.000-01:00"), // 3 March in UTC
        progressEntry(4, 1, "2017-03-03T09:00:00.000+01:00"),
        progressEntry(5, 0, "2017-03-04T09:00:00.000+01:00"), // failed: no lesson
        progressEntry(6, 1, "2017-03-05T09:00:00.000+01:00"),
    };
    // All six entries are posted in one request.
    ASSERT_EQ(backend("POST", "tutorials/127/progress", token, {{"progress", entries}}).status,
              200);
    // The run of consecutive lesson days in these entries leaves a streak badge at level 1
    // pending.
    EXPECT_TRUE(server.pendingAchievements(sub).contains(BadgeKey{"streak", 1}));

    // The query's "+" is sent as %2B so that the offsets survive query decoding.
    const Reply reply = backend(
        "GET",
        "user/activity?from=2017-02-28T00:00:00.000%2B01:00&to=2017-03-06T10:00:00.000%2B01:00",
        token);
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    const QJsonArray days = reply.json().value("activity").toArray();
    ASSERT_EQ(days.size(), 7);
    // Days are counted on each entry's own local calendar. The half-past-midnight +01:00 entry
    // joins the first lesson on day 1, giving 2. The 23:30 -01:00 entry lands on day 2, not on day
    // 3 as UTC or +01:00 would place it. Day 4 holds only the failed entry, so it counts 0.
    const QList<int> lessons{0, 2, 1, 1, 0, 1, 0};
    for (qsizetype i = 0; i < days.size(); ++i) {
        const QJsonObject day = days[i].toObject();
        EXPECT_EQ(day.value("lessonCount").toInt(), lessons[i]) << i;
        EXPECT_EQ(day.value("goal").toInt(), 5) << i;
    }
    EXPECT_EQ(days[0].toObject().value("date").toString(), "2017-02-28T00:00:00.000+01:00");
    // Days 1 to 3 form the longest run, so its length is 3. The day-4 gap breaks it.
    EXPECT_EQ(reply.json().value("longestStreak").toObject(),
              (QJsonObject{{"start", "2017-03-01T00:00:00.000+01:00"},
                           {"end", "2017-03-03T00:00:00.000+01:00"},
                           {"length", 3}}));
    // The last lesson was yesterday: the streak still holds.
    EXPECT_EQ(reply.json().value("activeStreak").toObject().value("length").toInt(), 1);

    // A copy of the token: clang 14 cannot capture a structured binding.
    const auto status = [&, bearer = token](const QString& query) {
        return backend("GET", "user/activity?" + query, bearer).status;
    };
    // A range with no lessons is still a valid query.
    EXPECT_EQ(status("from=2017-03-07T00:00:00.000%2B01:00&to=2017-03-07T10:00:00.000%2B01:00"),
              200);
    // Two days after the last lesson, the active streak reports only length 0, with no start or
    // end.
    EXPECT_EQ(backend("GET",
                      "user/activity?from=2017-03-08T00:00:00.000Z&to=2017-03-08T10:00:00.000Z",
                      token)
                  .json()
                  .value("activeStreak")
                  .toObject(),
              (QJsonObject{{"length", 0}}));
    // An unescaped "+" arrives as a space.
    EXPECT_EQ(status("from=2017-02-28T00:00:00.000+01:00&to=2017-03-06T10:00:00.000+01:00"), 400);
    // A from later than to is refused.
    EXPECT_EQ(status("from=2017-03-06T00:00:00.000Z&to=2017-02-28T10:00:00.000Z"), 400);
    // A missing from is refused.
    EXPECT_EQ(status("to=2017-03-06T10:00:00.000Z"), 400);
}

TEST_F(StandInServerTest, SettingsVisitsTokensReportsAndFeedbackAreKeptPerAccount) {
    const auto [sub, token] = signedIn();
    // A learner without a goal reads null, not 0 and not an absent key.
    EXPECT_EQ(backend("GET", "user/settings", token).json(),
              (QJsonObject{{"dailyLessonsGoal", QJsonValue::Null}}));
    EXPECT_EQ(backend("PATCH", "user/settings", token, {{"dailyLessonsGoal", 15}}).status, 200);
    EXPECT_EQ(backend("GET", "user/settings", token).json(),
              (QJsonObject{{"dailyLessonsGoal", 15}}));
    // The PATCH is visible through the server's accessor as well as through GET.
    EXPECT_EQ(server.dailyLessonsGoal(sub), 15);

    const QJsonObject visit{{"appName", "quillo"}};
    const QJsonObject deviceToken{{"token", "abc"}, {"type", "idfa"}};
    const QJsonObject report{{"tutorialVersion", 3}, {"reportOption", ""}, {"reportText", "typo"}};
    const QJsonObject feedback{{"tutorialVersion", 3}, {"enjoy", true}};
    EXPECT_EQ(backend("POST", "user/visits", token, visit).status, 200);
    EXPECT_EQ(backend("POST", "user/deviceTokens", token, deviceToken).status, 200);
    EXPECT_EQ(backend("POST", "tutorials/127/lessons/5012/report", token, report).status, 200);
    EXPECT_EQ(backend("POST", "tutorials/127/chapters/31/feedback", token, feedback).status, 200);

    // Each entry breaks one rule of an otherwise valid body for that path.
    const struct {
        const char* name;
        QString path;
        QJsonObject body;
    } refused[] = {
        {"negative goal", "user/settings", {{"dailyLessonsGoal", -1}}},
        {"goal as text", "user/settings", {{"dailyLessonsGoal", "5"}}},
        {"no app name", "user/visits", {}},
        {"unknown token type", "user/deviceTokens", {{"token", "abc"}, {"type", "android"}}},
        {"report without version", "tutorials/127/lessons/5012/report", {{"reportText", "x"}}},
        {"feedback without enjoy", "tutorials/127/chapters/31/feedback", {{"tutorialVersion", 3}}},
    };
    for (const auto& c : refused) {
        // Settings only accept PATCH, and the other paths only accept POST.
        const QByteArray method = c.path == "user/settings" ? "PATCH" : "POST";
        EXPECT_EQ(backend(method, c.path, token, c.body).status, 400) << c.name;
    }

    // None of the refused requests changed the stored state; each list still holds only its single
    // valid item.
    EXPECT_EQ(server.dailyLessonsGoal(sub), 15);
    EXPECT_EQ(server.visits(sub), QList<QJsonObject>{visit});
    EXPECT_EQ(server.deviceTokens(sub), QList<QJsonObject>{deviceToken});
    ASSERT_EQ(server.reports(sub).size(), 1);
    // Report and feedback records keep the numeric ids from the path next to the body as posted.
    EXPECT_EQ(server.reports(sub)[0].tutorialId, 127);
    EXPECT_EQ(server.reports(sub)[0].targetId, 5012);
    EXPECT_EQ(server.reports(sub)[0].body, report);
    ASSERT_EQ(server.feedback(sub).size(), 1);
    EXPECT_EQ(server.feedback(sub)[0].targetId, 31);
    EXPECT_EQ(server.feedback(sub)[0].body, feedback);

    // A declined goal (0) leaves the learner without one.
    EXPECT_EQ(backend("PATCH", "user/settings", token, {{"dailyLessonsGoal", 0}}).status, 200);
    // A goal of 0 is stored as no goal, the same as for a new account.
    EXPECT_FALSE(server.dailyLessonsGoal(sub));

    // A fresh account shares none of the first account's settings or records.
    const QString other = signedIn("bob@example.com").first;
    EXPECT_FALSE(server.dailyLessonsGoal(other));
    EXPECT_TRUE(server.visits(other).isEmpty());
    EXPECT_TRUE(server.reports(other).isEmpty());
}

TEST_F(StandInServerTest, ChannelAuthorisationOnlyForTheLearnersOwnChannel) {
    const auto [sub, token] = signedIn();
    const QByteArray secret = "realtime secret";
    // The key goes in front of the auth string, and the secret signs it.
    server.setRealtimeCredentials("0123456789abcdef0123", secret);
    const QString channel =
        backend("GET", "user/events/subscribe", token).json().value("channelName").toString();
    EXPECT_EQ(channel, "private-user-" + sub);

    const auto authorise = [&, bearer = token](const QString& query) {
        return backend("POST", "user/events/pusher/auth?" + query, bearer);
    };
    // The client percent-encodes what the query does not allow, such as the "|" of the sub.
    const QString encodedChannel = QString::fromLatin1(QUrl::toPercentEncoding(channel));
    const Reply granted = authorise("socket_id=1234.5678&channel_name=" + encodedChannel);
    ASSERT_EQ(granted.status, 200) << granted.body.constData();
    // The expected auth is the key, a colon, then the hex HMAC-SHA256 of "socket_id:channel" under
    // the secret; for example, "1234.5678:private-user-" followed by the sub.
    const QByteArray signature = QMessageAuthenticationCode::hash(
        "1234.5678:" + channel.toUtf8(), secret, QCryptographicHash::Sha256);
    EXPECT_EQ(granted.json(), (QJsonObject{{"auth", "0123456789abcdef0123:" +
                                                        QString::fromLatin1(signature.toHex())}}));

    const QString othersChannel = QString::fromLatin1(
        QUrl::toPercentEncoding(StandInServer::channelName(signedIn("bob@example.com").first)));
    // A channel of another learner and a channel not tied to any learner are both refused with
    // 403.
    EXPECT_EQ(authorise("socket_id=1234.5678&channel_name=" + othersChannel).status, 403);
    EXPECT_EQ(authorise("socket_id=1234.5678&channel_name=presence-all").status, 403);
    // A missing socket_id or one not shaped like the numeric one above is a bad request, 400,
    // rather than a refusal.
    EXPECT_EQ(authorise("channel_name=" + encodedChannel).status, 400);
    EXPECT_EQ(authorise("socket_id=abc&channel_name=" + encodedChannel).status, 400);
}

} // namespace
