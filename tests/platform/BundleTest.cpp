/*
 * Tests resource lookup in the compiled-in bundle, localised text, application facts read from a
 * fixture bundle, and how settings are resolved. A setting's value comes from the bundle, is
 * replaced by an environment variable named after the key, and that in turn is replaced by
 * Settings::setOverride. Tests that set either one undo it at their end, because both are
 * process-wide.
 */
#include "core/platform/Bundle.h"
#include "core/constants/InfoGuru.h"
#include "core/platform/Localization.h"
#include "core/platform/Settings.h"
#include "support/TestEnvironment.h"

using namespace quillo;

class BundleTest : public test::IsolatedTest {};

TEST_F(BundleTest, ResourcesResolveInTheCompiledInBundle) {
    // A resource that exists yields a path. A missing name yields an empty path and no data rather
    // than an error.
    EXPECT_FALSE(Bundle::pathForResource(QStringLiteral("tutorials"), QStringLiteral("json"),
                                         QStringLiteral("tutorials"))
                     .isEmpty());
    EXPECT_TRUE(Bundle::pathForResource(QStringLiteral("nothing"), QStringLiteral("json"),
                                        QStringLiteral("tutorials"))
                    .isEmpty());
    EXPECT_FALSE(Bundle::dataForResource(QStringLiteral("nothing"), QStringLiteral("json")));
    EXPECT_EQ(InfoGuru::getAppName(), QStringLiteral("Quillo"));
}

TEST_F(BundleTest, LocalisedTextsFallBackToTheKey) {
    // A key with no translation comes back unchanged, as NoSuchKey shows.
    EXPECT_EQ(Localization::localizedString(QStringLiteral("Beginner")), u"Beginner");
    EXPECT_EQ(Localization::localizedString(QStringLiteral("NoSuchKey")), u"NoSuchKey");
    // %@ is replaced by the argument text as given.
    EXPECT_EQ(Localization::localizedFormat(QStringLiteral("%@ Hours"), {QStringLiteral("2.5")}),
              u"2.5 Hours");
}

TEST_F(BundleTest, ApplicationFactsFromAFixtureBundle) {
    // With this fixture bundle, which has no short version string, the version string reads 42,
    // the formatted version prefixes it, and the app name is absent.
    useFixtureBundle(QStringLiteral("info-without-short-version"));
    EXPECT_EQ(InfoGuru::getAppVersionString(), QStringLiteral("42"));
    EXPECT_EQ(InfoGuru::getAppVersionFormatted(), u"Version 42");
    EXPECT_FALSE(InfoGuru::getAppName());
    EXPECT_EQ(InfoGuru::getShareText(), u"Share me https://www.quillo.app");
}

TEST_F(BundleTest, SettingsComeFromTheBundleTheEnvironmentAndTheCommandLine) {
    // The camel-case key becomes upper-case words joined by underscores under a fixed prefix.
    EXPECT_EQ(Settings::environmentName(QStringLiteral("backendURL")), u"QUILLO_BACKEND_URL");
    EXPECT_EQ(Settings::value(QStringLiteral("backendURL")), u"https://api.quillo.app");
    qputenv("QUILLO_WEB_APP_URL", "https://other.example");
    EXPECT_EQ(Settings::value(QStringLiteral("webAppURL")), u"https://other.example");
    // The override wins over the environment variable set just above, and serviceUrl keeps its
    // explicit port.
    Settings::setOverride(QStringLiteral("webAppURL"), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(Settings::value(QStringLiteral("webAppURL")), u"http://127.0.0.1:8080");
    EXPECT_EQ(Settings::serviceUrl(QStringLiteral("webAppURL")).port(), 8080);
    qunsetenv("QUILLO_WEB_APP_URL");
    Settings::clearOverrides();
}

TEST_F(BundleTest, PlainHttpIsRefusedOffLoopback) {
    const struct {
        const char* url;
        bool acceptable;
    } cases[] = {
        {"https://api.example.com", true},
        {"http://127.0.0.1:4000", true},
        {"http://127.8.0.1", true},
        {"http://127.0.0.2", true},
        {"http://[::1]:4000", true},
        {"http://[::ffff:127.0.0.1]", true},
        {"http://localhost:4000", true},
        {"http://api.example.com", false},
        {"http://10.0.0.2", false},
        {"http://128.0.0.1", false},
        {"http://[::2]", false},
        {"http://[::ffff:128.0.0.1]", false},
        {"http://[::127.0.0.1]", false},
        {"http://127.0.0.1.evil.example", false},
        {"http://127.evil.example", false},
        {"ftp://127.0.0.1", false},
        {"not a url", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Settings::isAcceptableServiceUrl(QUrl(QString::fromLatin1(c.url))), c.acceptable)
            << c.url;
    // An override that fails the check is ignored, and serviceUrl falls back to the bundle's https
    // value.
    Settings::setOverride(QStringLiteral("backendURL"), QStringLiteral("http://evil.example"));
    EXPECT_EQ(Settings::serviceUrl(QStringLiteral("backendURL")),
              QUrl(QStringLiteral("https://api.quillo.app")));
    Settings::clearOverrides();
}
