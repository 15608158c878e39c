#include "core/platform/SingleInstance.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillo;

namespace {

constexpr qsizetype maximumMessageBytes = 64 * 1024;

sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(),
                std::min(size_t(encoded.size()), sizeof address.sun_path - 1));
    return address;
}

int openSockets() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return int(std::count_if(begin(fds), end(fds), [](const auto& fd) { return fd.is_socket(); }));
}

// The second start runs on another thread, as it would in another process: the running
// instance's event loop must stay free to take the connection.
bool handOverFromAnotherStart(const QString& name, const QList<QUrl>& urls) {
    auto second = std::async(std::launch::async, [&] {
        SingleInstance start(name);
        return start.handOverOrListen(urls, nullptr);
    });
    while (second.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return second.get();
}

// A connection written by hand, as a broken or hostile program would. Writes this small fit in
// the socket's buffer, so it runs on the thread of the running instance.
class RawClient {
public:
    explicit RawClient(const QString& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        const sockaddr_un address = addressOf(path);
        m_connected =
            ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_fd); }

    bool isConnected() const { return m_connected; }
    bool send(const QByteArray& data) {
        return ::send(m_fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL) == data.size();
    }
    void endMessage() { ::shutdown(m_fd, SHUT_WR); }
    // Whether the running instance closes this connection within `ms`.
    bool isClosedWithin(int ms) {
        return QTest::qWaitFor(
            [&] {
                char byte;
                const ssize_t n = ::recv(m_fd, &byte, 1, MSG_DONTWAIT);
                return n == 0 || (n < 0 && errno != EAGAIN);
            },
            ms);
    }

private:
    int m_fd;
    bool m_connected = false;
};

// Each test owns a socket name and must leave no descriptor and no file behind. The data folder,
// where the lock lives, is the test's own.
class SingleInstanceTest : public test::IsolatedTest {
protected:
    void TearDown() override {
        IsolatedTest::TearDown();
        EXPECT_EQ(openSockets(), m_socketsBefore);
        EXPECT_EQ(QDir::temp().entryList({name + u'*'}, QDir::AllEntries | QDir::System |
                                                            QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }

    // Received hand-overs, one list of addresses each.
    SingleInstance::Receiver recorder() {
        return [this](const QList<QUrl>& urls) { received << urls; };
    }

    const QString name = [] {
        static int test = 0;
        return QStringLiteral("quillo-test-%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(++test, 3, 10, QLatin1Char('0'));
    }();
    const QString path = QDir::tempPath() + u'/' + name;
    QList<QList<QUrl>> received;

    // In the data folder, which is the test's own once it has started.
    QString lockPath() const {
        return AppPaths::dataFolder() + u'/' + name + QStringLiteral(".lock");
    }

private:
    const int m_socketsBefore = openSockets();
};

TEST_F(SingleInstanceTest, ASecondStartHandsItsAddressesToTheRunningOne) {
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, recorder())) << "the first start runs";

    const QList<QUrl> urls{QUrl(QStringLiteral("quillo://lesson?id=3")),
                           QUrl(QStringLiteral("quillo://open/a%20b?c=d%26e"))};
    EXPECT_TRUE(handOverFromAnotherStart(name, urls));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(), urls);

    // A start without addresses still wakes the running one, with nothing to open.
    EXPECT_TRUE(handOverFromAnotherStart(name, {}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }));
    EXPECT_TRUE(received.value(1).isEmpty());
}

TEST_F(SingleInstanceTest, TheSocketIsOpenToItsUserOnlyAndGoesWithTheInstance) {
    std::optional<SingleInstance> running(name);
    ASSERT_FALSE(running->handOverOrListen({}, nullptr));
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0)
        << "where QLocalServer put it, so that other versions find it";
    EXPECT_TRUE(S_ISSOCK(file.st_mode));
    EXPECT_EQ(file.st_uid, ::geteuid());
    EXPECT_EQ(file.st_mode & (S_IRWXG | S_IRWXO), 0u) << std::oct << file.st_mode;

    running.reset();
    EXPECT_FALSE(QFile::exists(path));
    SingleInstance next(name);
    EXPECT_FALSE(next.handOverOrListen({}, nullptr)) << "nobody runs any more";
}

TEST_F(SingleInstanceTest, ASocketLeftByAnEndedRunIsTakenOver) {
    {
        // A run that ended without removing its socket file.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(path);
        ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(stale, 1), 0);
        ::close(stale);
    }
    SingleInstance running(name);
    EXPECT_FALSE(running.handOverOrListen({}, recorder()));
    EXPECT_TRUE(handOverFromAnotherStart(name, {QUrl(QStringLiteral("quillo://after"))}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

TEST_F(SingleInstanceTest, AnInstanceThatDoesNotAnswerNeitherHoldsTheStartNorLosesItsSocket) {
    // It listens but never takes a connection, as a hung application would.
    const int hung = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    ASSERT_EQ(::bind(hung, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(hung, 4), 0);
    struct stat before {};
    ASSERT_EQ(::stat(address.sun_path, &before), 0);

    QElapsedTimer elapsed;
    elapsed.start();
    SingleInstance start(name);
    EXPECT_FALSE(start.handOverOrListen({QUrl(QStringLiteral("quillo://x"))}, nullptr));
    EXPECT_LT(elapsed.elapsed(), 3 * SingleInstance::timeoutMs);
    struct stat after {};
    ASSERT_EQ(::stat(address.sun_path, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "a socket somebody listens on stays";

    ::close(hung);
    ::unlink(address.sun_path);
}

TEST_F(SingleInstanceTest, LinesThatAreNoAddressesAreDropped) {
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, recorder()));
    RawClient sender(path);
    ASSERT_TRUE(sender.isConnected());
    ASSERT_TRUE(sender.send("quillo://ok\n\nhttp://[broken\n \nquillo://last-without-newline"));
    sender.endMessage();
    EXPECT_TRUE(sender.isClosedWithin(SingleInstance::timeoutMs));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(),
              (QList<QUrl>{QUrl(QStringLiteral("quillo://ok")),
                           QUrl(QStringLiteral("quillo://last-without-newline"))}));
}

TEST_F(SingleInstanceTest, AMessageOverTheLimitIsDroppedWhole) {
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, recorder()));
    for (const qsizetype size : {maximumMessageBytes, maximumMessageBytes + 1}) {
        // One long address and its newline.
        const QByteArray url = "quillo:" + QByteArray(size - 8, 'a');
        received.clear();
        RawClient sender(path);
        ASSERT_TRUE(sender.isConnected());
        ASSERT_TRUE(sender.send(url + '\n'));
        sender.endMessage();
        EXPECT_TRUE(sender.isClosedWithin(SingleInstance::timeoutMs)) << size;
        EXPECT_EQ(received, size == maximumMessageBytes
                                ? QList<QList<QUrl>>{{QUrl::fromEncoded(url)}}
                                : QList<QList<QUrl>>())
            << size;
    }
}

TEST_F(SingleInstanceTest, AConnectionThatNeverEndsIsDroppedWhileLaterOnesAreServed) {
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, recorder()));
    RawClient stuck(path);
    ASSERT_TRUE(stuck.isConnected());
    ASSERT_TRUE(stuck.send("quillo://stuck\n"));

    const QList<QUrl> later{QUrl(QStringLiteral("quillo://later"))};
    EXPECT_TRUE(handOverFromAnotherStart(name, later));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
    EXPECT_FALSE(stuck.isClosedWithin(0)) << "a sender gets time to end its message";

    EXPECT_TRUE(stuck.isClosedWithin(5 * SingleInstance::timeoutMs));
    EXPECT_EQ(received, QList<QList<QUrl>>{later});
}

// A hand-over has one deadline from its connection: a sender that keeps sending a byte now and
// then does not hold the connection open.
TEST_F(SingleInstanceTest, ASenderThatTricklesIsDroppedAtTheHandOversDeadline) {
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, recorder()));
    RawClient trickler(path);
    ASSERT_TRUE(trickler.isConnected());
    QElapsedTimer connected;
    connected.start();
    bool closed = false;
    while (!closed && connected.elapsed() < 10 * SingleInstance::timeoutMs) {
        trickler.send("q");
        closed = trickler.isClosedWithin(SingleInstance::timeoutMs / 4);
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(received.isEmpty());
}

// Whatever a later start sends, its hand-over is one breadcrumb, which counts the addresses.
TEST_F(SingleInstanceTest, AHandOverIsLoggedAsOneLineCountingItsAddresses) {
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, recorder()));
    QByteArray message;
    constexpr int addresses = 2400;
    for (int i = 0; i < addresses; ++i)
        message += "mystery://" + QByteArray::number(100000 + i) + "/x\n";
    ASSERT_LE(message.size(), maximumMessageBytes);
    BreadcrumbLog::shared().clearRecent();
    RawClient sender(path);
    ASSERT_TRUE(sender.isConnected());
    ASSERT_TRUE(sender.send(message));
    sender.endMessage();
    EXPECT_TRUE(sender.isClosedWithin(SingleInstance::timeoutMs));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().size(), addresses);
    const QStringList lines = BreadcrumbLog::shared().recentLines();
    ASSERT_EQ(lines.size(), 1) << lines.mid(0, 3).join(u'\n').toStdString();
    EXPECT_TRUE(lines.first().contains(QString::number(addresses))) << lines.first().toStdString();
}

TEST_F(SingleInstanceTest, AConnectionOfAnotherUserIsClosedUnread) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, recorder()));
    // As if the socket's permissions had slipped.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);

    const sockaddr_un address = addressOf(path);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Async-signal-safe calls only: the parent has threads. Exits 0 once closed by the peer.
        ::alarm(5);
        const uid_t nobody = 65534;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0 ||
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(1);
        const char message[] = "quillo://from-another-user\n";
        if (::send(fd, message, sizeof message - 1, MSG_NOSIGNAL) < 0)
            ::_exit(2);
        ::shutdown(fd, SHUT_WR);
        char byte;
        ::_exit(::recv(fd, &byte, 1, 0) <= 0 ? 0 : 3);
    }
    int status = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(received.isEmpty());
}

// A crashed run leaves its lock file behind: the next start takes it over and runs.
TEST_F(SingleInstanceTest, TheLockOfARunThatEndedIsTakenOver) {
    QByteArray stale;
    {
        QLockFile held(lockPath());
        ASSERT_TRUE(held.tryLock());
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        stale = file.readAll();
    }
    // The same lock, held by a process that has ended without removing it.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const QByteArray endedPid = QByteArray::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    stale.replace(0, stale.indexOf('\n'), endedPid);
    QFile file(lockPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(stale), stale.size());
    file.close();

    SingleInstance running(name);
    EXPECT_FALSE(running.handOverOrListen({}, recorder()));
    EXPECT_TRUE(handOverFromAnotherStart(name, {QUrl(QStringLiteral("quillo://after-crash"))}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 1; }));
}

// A start at the same moment holds the lock but does not listen yet: this one waits for it a
// while, then runs alone rather than taking the name over.
TEST_F(SingleInstanceTest, AStartThatFindsTheLockTakenButNobodyListeningRunsAloneSoon) {
    QLockFile other(lockPath());
    ASSERT_TRUE(other.tryLock());
    QElapsedTimer elapsed;
    elapsed.start();
    SingleInstance start(name);
    EXPECT_FALSE(start.handOverOrListen({QUrl(QStringLiteral("quillo://x"))}, nullptr));
    EXPECT_LT(elapsed.elapsed(), 3 * SingleInstance::timeoutMs);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SingleInstanceTest, ANameTooLongForASocketAddressRunsAlone) {
    SingleInstance start(name + QString(120, u'x'));
    EXPECT_FALSE(start.handOverOrListen({}, nullptr));
    // No file under a shortened name; the fixture finds any.
    EXPECT_TRUE(BreadcrumbLog::shared().recentLines().join(u'\n').contains(name)) << "it says why";
}

} // namespace
