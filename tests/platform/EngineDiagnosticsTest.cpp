/*
 * Tests how the web engine's diagnostics are quietened. quieteningFor decides, from the logging
 * rules and the Chromium switches, whether to quieten and which switches to pass. apply then acts
 * on that decision through the context logging category, the QTWEBENGINE_CHROMIUM_FLAGS variable
 * and the message handling. The second test saves and restores the variable, the filter rules and
 * the message handler. It then checks both what still reaches the installed handler and what the
 * shared BreadcrumbLog keeps.
 */
#include "core/platform/EngineDiagnostics.h"

#include "core/platform/BreadcrumbLog.h"
#include "support/TestEnvironment.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace quillo;

namespace {
// apply changes process-wide logging state, so the test that calls it runs under the isolated
// fixture.
class EngineDiagnosticsTest : public test::IsolatedTest {};
} // namespace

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

TEST_F(EngineDiagnosticsTest, QuieteningKeepsTheEnginesAndTheDesktopsLinesOffTheConsole) {
    const QByteArray before = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    const QLoggingCategory context(EngineDiagnostics::contextCategory);
    // Info output must be on before apply, so that the check after it shows apply turned it off.
    ASSERT_TRUE(context.isInfoEnabled());
    // It is static so the captureless lambda, which must convert to a function pointer, can reach
    // it.
    static QStringList shown;
    const QtMessageHandler original = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { shown << text; });

    // Switches that already set a level go into the variable as given, with no quiet flags
    // appended.
    EngineDiagnostics::apply({true, QByteArray("--log-level=3")});
    EXPECT_FALSE(context.isInfoEnabled());
    EXPECT_TRUE(context.isWarningEnabled()) << "only the report is off";
    EXPECT_EQ(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--log-level=3");
    qWarning("WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context "
             "creation failed.");
    qWarning("No suitable graphics backend found");
    qInfo("Sandboxing disabled by user.");
    QMessageLogger(nullptr, 0, nullptr, EngineDiagnostics::pageConsoleCategory)
        .warning("crbug/1173575, non-JS module files deprecated.");
    // For these three desktop lines, the breadcrumb keeps only the text before the quoted address.
    qWarning("Unable to detect a web browser to launch '%s'", "https://quillo.invalid/?text=mine");
    qWarning("Unable to detect a launcher for '%s'", "mailto:ada@example.com");
    qWarning("This plugin does not support QPlatformServices::openUrl() for '%s'.",
             "https://quillo.invalid/");
    // Away from the main thread nothing reaches the log, which only that thread writes.
    const std::unique_ptr<QThread> elsewhere(QThread::create([] {
        QMessageLogger(nullptr, 0, nullptr, EngineDiagnostics::pageConsoleCategory)
            .warning("from another thread");
    }));
    elsewhere->start();
    elsewhere->wait();
    // An ordinary warning still reaches the handler, which shows that only matching lines are
    // removed.
    qWarning("Preferences file could not be read");
    EXPECT_EQ(shown, QStringList{QStringLiteral("Preferences file could not be read")})
        << "the engine's and the desktop's lines only are kept off";
    // The page console line is kept with a js: prefix. The engine's startup lines and the other
    // thread's line are not kept.
    EXPECT_EQ(
        BreadcrumbLog::shared().recentLines(),
        (QStringList{QStringLiteral("js: crbug/1173575, non-JS module files deprecated."),
                     QStringLiteral("Unable to detect a web browser"),
                     QStringLiteral("Unable to detect a launcher"),
                     QStringLiteral("This plugin does not support QPlatformServices::openUrl()")}))
        << "the pages' console and the desktop's lines are logged, without the address";

    // Restores the handler, the rules and the variable, so later tests start from the same state.
    qInstallMessageHandler(original);
    QLoggingCategory::setFilterRules(QString());
    if (wasSet)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", before);
    else
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
}
