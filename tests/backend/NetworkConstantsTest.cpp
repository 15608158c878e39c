/*
 * Checks how NetworkConstants and LMRMinistryOfEducation derive addresses from Settings overrides,
 * and how HttpError reads a server error code and description from a failed answer's body. It also
 * checks the fixed HTTP names, store links, User-Agent and request serializers. The fixture clears
 * the overrides after each test so one test's addresses do not leak into the next.
 */
#include "core/constants/NetworkConstants.h"
#include "core/constants/GeneralConstants.h"
#include "core/content/LMRMinistryOfEducation.h"
#include "core/network/HttpError.h"
#include "core/platform/Settings.h"
#include "core/style/Device.h"
#include "support/TestEnvironment.h"

#include <QSysInfo>

using namespace quillo;

namespace {

class NetworkConstantsTest : public test::IsolatedTest {
protected:
    void TearDown() override {
        Settings::clearOverrides();
        IsolatedTest::TearDown();
    }
};

// A code or description is returned only when the body is a JSON object and the field holds a
// string. A number, null, an array body, HTML or an empty body all give none, and each field is
// read on its own.
TEST(ServerError, CodeAndDescriptionAreTextFieldsOfAJsonObjectBody) {
    struct Case {
        QByteArray body;
        std::optional<QString> code;
        std::optional<QString> description;
    };
    const QList<Case> cases{
        {R"({"code":"user_exists","error_description":"The user already exists."})",
         QStringLiteral("user_exists"), QStringLiteral("The user already exists.")},
        {"", {}, {}}, // a transport failure has no body
        {R"({"code":400,"error_description":null})", {}, {}},
        {R"({"error_description":"Wrong email or password."})",
         {},
         QStringLiteral("Wrong email or password.")},
        {R"([{"code":"user_exists"}])", {}, {}},
        {"<html>Bad gateway</html>", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.constData());
        // The kind and status are fixed and only the body varies, so each result depends on the
        // body alone.
        const HttpError error(HttpError::Kind::HttpStatus, QStringLiteral("failed"), 400, c.body);
        EXPECT_EQ(error.serverErrorCode(), c.code);
        EXPECT_EQ(error.serverErrorDescription(), c.description);
    }
}

// Each read goes back to the settings, so a new override is seen at once. "/v1" is appended to
// whatever path the backend URL has, so "/api" becomes "/api/v1".
TEST_F(NetworkConstantsTest, AddressesFollowTheSettingsAtEveryRead) {
    Settings::setOverride(QStringLiteral("backendURL"), QStringLiteral("https://api.example.test"));
    EXPECT_EQ(NetworkConstants::apiBaseURL(), QUrl(QStringLiteral("https://api.example.test/v1")));
    EXPECT_EQ(LMRMinistryOfEducation::openMinistry().apiBaseURL(),
              QUrl(QStringLiteral("https://api.example.test/v1")));
    Settings::setOverride(QStringLiteral("backendURL"),
                          QStringLiteral("http://127.0.0.1:8080/api"));
    EXPECT_EQ(NetworkConstants::apiBaseURL(), QUrl(QStringLiteral("http://127.0.0.1:8080/api/v1")));
    // Plain http off loopback is refused in favour of the bundled address.
    Settings::setOverride(QStringLiteral("backendURL"), QStringLiteral("http://api.example.test"));
    EXPECT_EQ(NetworkConstants::apiBaseURL(), QUrl(QStringLiteral("https://api.quillo.app/v1")));

    Settings::setOverride(QStringLiteral("identityURL"), QStringLiteral("https://id.example.test"));
    // The identity address is used as given, with no "/v1" added.
    EXPECT_EQ(NetworkConstants::authorizationBaseURL(),
              QUrl(QStringLiteral("https://id.example.test")));
    Settings::setOverride(QStringLiteral("identityClientId"), QStringLiteral("abc123"));
    EXPECT_EQ(NetworkConstants::Value::clientId(), u"abc123");
}

TEST_F(NetworkConstantsTest, TheForgotPasswordPageLiesUnderTheWebApplication) {
    // With or without a trailing slash on the web application's path, "forgot_password" lands as
    // one segment under it.
    for (const auto& [webApp, page] :
         {std::pair{"https://app.example.test", "https://app.example.test/forgot_password"},
          std::pair{"https://example.test/app/", "https://example.test/app/forgot_password"}}) {
        Settings::setOverride(QStringLiteral("webAppURL"), QString::fromLatin1(webApp));
        EXPECT_EQ(NetworkConstants::forgotPasswordURL(), QUrl(QString::fromLatin1(page)));
        const LMRMinistryOfEducation& ministry = LMRMinistryOfEducation::openMinistry();
        EXPECT_EQ(ministry.webAppBaseURL(), QUrl(QString::fromLatin1(webApp)));
        EXPECT_EQ(ministry.forgotPasswordURL(), QUrl(QString::fromLatin1(page)));
    }
}

TEST(NetworkConstants, HttpVocabulary) {
    EXPECT_EQ(NetworkConstants::getRequest(), u"GET");
    EXPECT_EQ(NetworkConstants::postRequest(), u"POST");
    EXPECT_EQ(NetworkConstants::patchRequest(), u"PATCH");
    EXPECT_EQ(NetworkConstants::contentLengthFieldKey(), u"Content-Length");
    EXPECT_EQ(NetworkConstants::imageJPEGContentType(), u"image/jpeg");
}

TEST(NetworkConstants, TheStoreLinksLeadToTheSiblingsOwnPage) {
    const QUrl page = NetworkConstants::itunesURL();
    EXPECT_EQ(page.scheme(), u"https");
    EXPECT_EQ(page.query(), u"mt=8");
    // "/app/<name>/id<digits>": the sibling's name, and an identifier of its own.
    const QStringList path = page.path().split(u'/', Qt::SkipEmptyParts);
    // Three path segments: the first is not checked, the second must be the sibling's name and the
    // third its identifier.
    ASSERT_EQ(path.size(), 3);
    EXPECT_EQ(path[1], GeneralConstants::tavo());
    EXPECT_TRUE(path[2].startsWith(u"id"));
    EXPECT_NE(path[2], u"id1441882209") << "the maker's other application";

    // The deep link differs from the store page only in its itms-apps scheme; host and path are
    // shared.
    const QUrl deepLink = NetworkConstants::tavoAppStoreDeepLink();
    EXPECT_EQ(deepLink.scheme(), u"itms-apps");
    EXPECT_EQ(deepLink.host(), page.host());
    EXPECT_EQ(deepLink.path(), page.path());
    EXPECT_EQ(NetworkConstants::tavoAppStoreShortLink().scheme(), u"https");
    EXPECT_EQ(NetworkConstants::tavoURL().scheme(), u"https");
    // The sibling's site and the privacy policy share one host.
    EXPECT_EQ(NetworkConstants::tavoURL().host(), NetworkConstants::privacyPolicyURL().host());
}

TEST_F(NetworkConstantsTest, TheUserAgentNamesAppVersionSystemAndModel) {
    // The expected text rebuilds the agent from the app name and version, the system version and
    // the device's platform string.
    EXPECT_EQ(NetworkConstants::userAgent(), QStringLiteral("Quillo/1.0.0 iOS/") +
                                                 QSysInfo::productVersion() + QStringLiteral(" (") +
                                                 Device::platformString() + u')');
    const RequestSerializer form = NetworkConstants::formRequestSerializer();
    EXPECT_EQ(form.value(QStringLiteral("Content-Type")), u"application/x-www-form-urlencoded");
    EXPECT_EQ(form.value(QStringLiteral("User-Agent")), NetworkConstants::userAgent());
    // value() returns an optional: the form serializer carries no Authorization header.
    EXPECT_FALSE(form.value(QStringLiteral("Authorization")));
    EXPECT_EQ(NetworkConstants::jsonRequestSerializer().value(QStringLiteral("Content-Type")),
              u"application/json");
}

} // namespace
