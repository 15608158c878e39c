#include "core/platform/EngineDiagnostics.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

using namespace quillo;

TEST(EngineDiagnostics, OffUnlessTheLoggingRulesOrChromiumsSwitchesAskForThem) {
    using Bytes = std::optional<QByteArray>;
    const QByteArray quiet = EngineDiagnostics::quietChromiumFlags;
    struct Case {
        const char* name;
        Bytes rules;
        Bytes flags;
        EngineDiagnostics::Quietening expected;
    };
    const Case cases[] = {
        {"nothing asked", {}, {}, {true, quiet}},
        {"other switches kept", {}, QByteArray("--disable-gpu"), {true, "--disable-gpu " + quiet}},
        {"empty switches", {}, QByteArray(" "), {true, quiet}},
        {"rules asked", QByteArray("qt.webengine*=true"), {}, {false, {}}},
        {"empty rules ask nothing",
         QByteArray(),
         QByteArray("--disable-gpu"),
         {true, "--disable-gpu " + quiet}},
        {"chromium logging asked",
         {},
         QByteArray("--enable-logging --v=1"),
         {true, QByteArray("--enable-logging --v=1")}},
        {"chromium level asked",
         {},
         QByteArray("--log-level=0"),
         {true, QByteArray("--log-level=0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EngineDiagnostics::quieteningFor(c.rules, c.flags), c.expected);
    }
}

TEST(EngineDiagnostics, QuieteningTurnsTheContextReportOffAndSetsTheSwitches) {
    const QByteArray before = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    const QLoggingCategory context(EngineDiagnostics::contextCategory);
    ASSERT_TRUE(context.isInfoEnabled());
    static QStringList shown;
    const QtMessageHandler original = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { shown << text; });

    EngineDiagnostics::apply({true, QByteArray("--log-level=3")});
    EXPECT_FALSE(context.isInfoEnabled());
    EXPECT_TRUE(context.isWarningEnabled()) << "only the report is off";
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--log-level=3");
    qWarning("WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context "
             "creation failed.");
    qWarning("No suitable graphics backend found");
    qInfo("Sandboxing disabled by user.");
    qWarning("Preferences file could not be read");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Preferences file could not be read")})
        << "the engine's lines only are dropped";

    qInstallMessageHandler(original);
    QLoggingCategory::setFilterRules(QString());
    if (wasSet)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", before);
    else
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
}
