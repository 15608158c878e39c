#include "core/platform/AppPaths.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <sys/stat.h>

using namespace quillo;

namespace {

// "700" and the like; nothing when the file is missing.
std::string permissionsOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(info.st_mode & 07777, 8).toStdString();
}

// The umask most systems give: folders 0755 and files 0644 unless the code says otherwise.
class AppPathsTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        m_umask = ::umask(022);
    }
    void TearDown() override {
        ::umask(m_umask);
        IsolatedTest::TearDown();
    }

private:
    mode_t m_umask = 0;
};

// Progress, preferences, logs and analytics are the learner's alone: the folders that hold them
// are made private to the user, below a root as in the standard locations.
TEST_F(AppPathsTest, TheApplicationsFoldersAreMadePrivateToTheUser) {
    const QByteArray home = QFile::encodeName(root() + QStringLiteral("/home"));
    const QList<QByteArray> variables{"XDG_DATA_HOME"};
    QList<std::optional<QByteArray>> saved;
    for (const QByteArray& variable : variables) {
        saved << (qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable))
                                                      : std::nullopt);
        qputenv(variable, home + '/' + variable);
    }
    const auto restore = qScopeGuard([&] {
        for (qsizetype i = 0; i < variables.size(); ++i) {
            if (saved[i])
                qputenv(variables[i], *saved[i]);
            else
                qunsetenv(variables[i]);
        }
    });

    for (const bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard locations" : "below a root");
        AppPaths::setRoot(standard ? QString() : root() + QStringLiteral("/root"));
        for (const QString& folder : {AppPaths::dataFolder(), AppPaths::documentsFolder()}) {
            EXPECT_TRUE(folder.startsWith(root())) << folder.toStdString();
            EXPECT_EQ(permissionsOf(folder), "700") << folder.toStdString();
        }
    }
}

// An earlier version left the folder as the umask made it; its files stay and are closed too.
TEST_F(AppPathsTest, AFolderLeftOpenByAnEarlierVersionIsClosed) {
    const QString data = root() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0755), 0);
    QFile progress(data + QStringLiteral("/progress.sqlite"));
    ASSERT_TRUE(progress.open(QIODevice::WriteOnly));
    progress.close();

    EXPECT_EQ(AppPaths::dataFolder(), data);
    EXPECT_EQ(permissionsOf(data), "700");
    EXPECT_TRUE(progress.exists());
}

} // namespace
