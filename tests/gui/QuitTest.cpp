#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
TEST(Quitting, TheCloseButtonAndCtrlQEndTheRunCleanly) {
    for (const char* how : {"close", "shortcut"}) {
        SCOPED_TRACE(how);
        QTemporaryDir home;
        QProcessEnvironment environment = environmentIn(home);
        environment.insert(QStringLiteral("QUILLO_TEST_QUIT"), QLatin1String(how));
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
        expectQuitWithoutWaiting(breadcrumbs(home));
    }
}
