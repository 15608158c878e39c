/*
 * Checks that environmentLines for a running backend and realtime server, pasted into bash, set
 * exactly the variables the application's Settings read back to reach those servers. It also
 * checks that a client identifier with shell metacharacters survives unchanged. pasteIntoShell
 * runs the lines in a bash that sees only PATH and collects the QUILLO_ variables it ends with.
 * ScopedEnvironment then places those variables in this process for Settings to read and unsets
 * them when it goes out of scope.
 */
#include "standin/EnvironmentLines.h"
#include "standin/RealtimeServer.h"
#include "standin/StandInServer.h"

#include "core/platform/Settings.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace quillo;
using namespace quillo::standin;

namespace {

// Ten seconds for bash to run the lines and print its environment.
constexpr int kShellTimeoutMs = 10000;

// The variables a shell has after running the lines, as a person pasting them would get them.
QMap<QString, QString> pasteIntoShell(const QStringList& lines) {
    QProcess shell;
    // Only PATH is passed on, so QUILLO_ variables from the test's own environment cannot show up
    // in the output.
    QProcessEnvironment clean;
    clean.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    shell.setProcessEnvironment(clean);
    // "env -0" ends each entry with a NUL rather than a newline, so values containing newlines
    // still split correctly.
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), lines.join(u'\n') + QStringLiteral("\nenv -0")});
    EXPECT_TRUE(shell.waitForFinished(kShellTimeoutMs));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    QMap<QString, QString> variables;
    for (const QByteArray& entry : shell.readAllStandardOutput().split('\0')) {
        const qsizetype equals = entry.indexOf('=');
        // equals > 0 skips entries with no name before the "=".
        if (entry.startsWith("QUILLO_") && equals > 0)
            variables.insert(QString::fromUtf8(entry.left(equals)),
                             QString::fromUtf8(entry.mid(equals + 1)));
    }
    return variables;
}

// Sets the variables in this process for the application's settings to read, and removes them
// again.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const QMap<QString, QString>& variables)
        : m_names(variables.keys()) {
        for (auto it = variables.begin(); it != variables.end(); ++it)
            qputenv(it.key().toLatin1().constData(), it.value().toUtf8());
    }
    ~ScopedEnvironment() {
        for (const QString& name : m_names)
            qunsetenv(name.toLatin1().constData());
    }
    // Copying is deleted so each variable is unset once, by a single owner.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QStringList m_names;
};

class EnvironmentLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fails at once where bash cannot be found, rather than in the shell call.
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty());
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(realtime.listen());
    }

    StandInServer server;
    RealtimeServer realtime{server};
};

TEST_F(EnvironmentLinesTest, PastedIntoAShellTheyPointTheApplicationAtTheStandIn) {
    const QStringList lines = environmentLines(server, realtime);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("export QUILLO_"))) << line.toStdString();

    const QMap<QString, QString> pasted = pasteIntoShell(lines);
    // One variable per line, so no line sets two variables and none sets nothing.
    EXPECT_EQ(pasted.size(), lines.size()) << "each line sets one variable";
    const ScopedEnvironment environment(pasted);
    // The application reads them under its own names, and takes the loopback HTTP addresses.
    EXPECT_EQ(Settings::serviceUrl(QStringLiteral("backendURL")), server.backendBaseUrl());
    EXPECT_EQ(Settings::serviceUrl(QStringLiteral("identityURL")), server.identityBaseUrl());
    EXPECT_EQ(QUrl(Settings::value(QStringLiteral("realtimeURL"))), realtime.serviceUrl());
    EXPECT_EQ(Settings::value(QStringLiteral("realtimeKey")), realtime.key());
    // Without a client identifier given, no line for it is written.
    EXPECT_FALSE(pasted.contains(Settings::environmentName(QStringLiteral("identityClientId"))))
        << "the application's own client identifier is left as it is";
}

TEST_F(EnvironmentLinesTest, AClientIdentifierOfThePersonsOwnSurvivesTheShell) {
    for (const QString& clientId :
         {QStringLiteral("DeskClient42"), QStringLiteral("it's mine; $HOME `x` \"y\"")}) {
        SCOPED_TRACE(clientId.toStdString());
        const ScopedEnvironment environment(
            pasteIntoShell(environmentLines(server, realtime, clientId)));
        EXPECT_EQ(Settings::value(QStringLiteral("identityClientId")), clientId);
    }
}

} // namespace
