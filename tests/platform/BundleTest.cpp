#include "platform/Bundle.h"
#include "app/InfoGuru.h"
#include "platform/Localization.h"
#include "support/TestEnvironment.h"

using namespace quillo;

class BundleTest : public test::IsolatedTest {};

TEST_F(BundleTest, ResourcesResolveInTheCompiledInBundle) {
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
    EXPECT_EQ(Localization::localizedString(QStringLiteral("Beginner")), u"Beginner");
    EXPECT_EQ(Localization::localizedString(QStringLiteral("NoSuchKey")), u"NoSuchKey");
    EXPECT_EQ(Localization::localizedFormat(QStringLiteral("%@ Hours"), {QStringLiteral("2.5")}),
              u"2.5 Hours");
}

TEST_F(BundleTest, ApplicationFactsFromAFixtureBundle) {
    useFixtureBundle(QStringLiteral("info-without-short-version"));
    EXPECT_EQ(InfoGuru::getAppVersionString(), QStringLiteral("42"));
    EXPECT_EQ(InfoGuru::getAppVersionFormatted(), u"Version 42");
    EXPECT_FALSE(InfoGuru::getAppName());
    EXPECT_EQ(InfoGuru::getShareText(), u"Share me");
}
