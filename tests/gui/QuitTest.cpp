#include "core/platform/BreadcrumbLog.h"
#include "core/platform/TerminationSignals.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// A process of its own: offscreen, with a home and data folders of its own.
QProcessEnvironment environmentIn(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QLatin1String(folder), home.filePath(QLatin1String(folder)));
    return environment;
}

// The messages of the breadcrumb log the run wrote below its home, in order.
QStringList breadcrumbs(const QTemporaryDir& home) {
    QStringList messages;
    QDirIterator files(home.path(), {QStringLiteral("breadcrumbs.jsonl")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd())
            messages << QJsonDocument::fromJson(file.readLine())
                            .object()
                            .value(QStringLiteral("message"))
                            .toString();
    }
    return messages;
}

qsizetype indexOfLineEndingWith(const QStringList& lines, const QString& end) {
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (lines[index].endsWith(end))
            return index;
    }
    return -1;
}

// The quit ran to its end, through the background, and did not wait for a sync: nothing was on
// its way.
void expectQuitWithoutWaiting(const QStringList& log) {
    const qsizetype background = indexOfLineEndingWith(log, u"[+]applicationDidEnterBackground"_s);
    const qsizetype terminate = indexOfLineEndingWith(log, u"[+]applicationWillTerminate"_s);
    EXPECT_GE(background, 0) << log.join(u'\n').toStdString();
    EXPECT_GT(terminate, background) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.filter(u"on their way"_s).isEmpty()) << log.join(u'\n').toStdString();
}

} // namespace

// The whole application in a process of its own (the test program's quit mode), closed as a
// learner closes it; the process then ends as the real one does, the application object last.
// Log out confirmed in its alert with Ctrl+Q before the alert has gone is done, and nothing of
// the screens runs on: the signed-out screen is not presented.
TEST(Quitting, TheCloseButtonAndCtrlQEndTheRunCleanly) {
    for (const QByteArray how : {"close", "shortcut", "logout"}) {
        SCOPED_TRACE(how.toStdString());
        const bool logout = how == "logout";
        QTemporaryDir home;
        QProcessEnvironment environment = environmentIn(home);
        environment.insert(QStringLiteral("QUILLO_TEST_QUIT"), QString::fromLatin1(how));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(run.waitForFinished(60000)) << "the run ended";
        const QByteArray output = run.readAllStandardOutput();
        const QByteArray errors = run.readAllStandardError();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(output.contains(logout ? "event loop ended\nsigned out"
                                           : "event loop ended\nsigned in"))
            << output.toStdString();
        EXPECT_EQ(errors.contains("refused to present quillo::LMROnboardingViewController"), logout)
            << errors.toStdString();
        EXPECT_FALSE(errors.contains("startTimer")) << errors.toStdString();
        EXPECT_FALSE(errors.contains("Timers cannot")) << errors.toStdString();
        expectQuitWithoutWaiting(breadcrumbs(home));
    }
}

// The application itself, told to end by the session (SIGTERM) or by Ctrl+C in its terminal
// (SIGINT) once it runs: it quits as Ctrl+Q quits it.
TEST(Quitting, SigtermAndSigintQuitTheApplicationAsCtrlQDoes) {
    for (const auto& [signal, name] :
         {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(name);
        QTemporaryDir home;
        QProcessEnvironment environment = environmentIn(home);
        // No backend answers there, and nobody is signed in.
        for (const char* address : {"QUILLO_BACKEND_URL", "QUILLO_IDENTITY_URL"})
            environment.insert(QLatin1String(address), QStringLiteral("http://127.0.0.1:9"));
        environment.insert(QStringLiteral("QUILLO_REALTIME_URL"),
                           QStringLiteral("ws://127.0.0.1:9"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral(QUILLO_APPLICATION), {});
        ASSERT_TRUE(run.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return indexOfLineEndingWith(breadcrumbs(home),
                                             u"[+]applicationDidBecomeActive"_s) >= 0;
            },
            30000))
            << "the application runs";

        ::kill(pid_t(run.processId()), signal);

        ASSERT_TRUE(run.waitForFinished(30000)) << "the run ended";
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "not ended by the signal";
        EXPECT_EQ(run.exitCode(), 0);
        const QStringList log = breadcrumbs(home);
        const qsizetype received =
            log.indexOf(QStringLiteral("Received %1").arg(QLatin1String(name)));
        EXPECT_GE(received, 0) << log.join(u'\n').toStdString();
        EXPECT_LT(received, indexOfLineEndingWith(log, u"[+]applicationDidEnterBackground"_s));
        expectQuitWithoutWaiting(log);
    }
}

namespace {
class TerminationSignalsTest : public quillo::test::IsolatedTest {};
} // namespace

// In the process itself: the signals reach the event loop, in order, and the process lives on;
// once the watch ends, the handlers it found are back.
TEST_F(TerminationSignalsTest, SignalsReachTheEventLoopInsteadOfEndingTheProcess) {
    using quillo::TerminationSignals;
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        QList<int> received;
        const TerminationSignals watch([&](int signal) { received << signal; });
        EXPECT_FALSE(watch.received());

        ::raise(SIGTERM);
        ::raise(SIGINT);

        EXPECT_TRUE(quillo::test::waitUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT}));
        EXPECT_TRUE(watch.received());
        EXPECT_EQ(quillo::BreadcrumbLog::shared().recentLines(),
                  (QStringList{u"Received SIGTERM"_s, u"Received SIGINT"_s}));
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}
