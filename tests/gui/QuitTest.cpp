#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The whole application in a process of its own (the test program's quit mode), closed as a
// learner closes it; the process then ends as the real one does, the application object last.
TEST(Quitting, TheCloseButtonAndCtrlQEndTheRunCleanly) {
    for (const char* how : {"close", "shortcut"}) {
        SCOPED_TRACE(how);
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLO_TEST_QUIT"), QLatin1String(how));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(folder), home.filePath(QLatin1String(folder)));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(run.waitForFinished(60000)) << "the run ended";
        const QByteArray output = run.readAllStandardOutput();
        const QByteArray errors = run.readAllStandardError();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_TRUE(output.contains("event loop ended"));
        EXPECT_FALSE(errors.contains("startTimer")) << errors.toStdString();
        EXPECT_FALSE(errors.contains("Timers cannot")) << errors.toStdString();
    }
}
