#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QThread>

#include <future>

using namespace quillo;

namespace {

QString uniqueName() {
    return QStringLiteral("quillo-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(quintptr(QThread::currentThread()));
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

TEST(SingleInstanceTest, ASecondStartHandsItsAddressesToTheRunningOne) {
    const QString name = uniqueName();
    QList<QList<QUrl>> received;
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, [&](const QList<QUrl>& urls) { received << urls; }))
        << "the first start runs";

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

TEST(SingleInstanceTest, ASocketLeftByAnEndedRunIsTakenOver) {
    const QString name = uniqueName();
    // A server that goes away without anybody removing its socket file.
    {
        QLocalServer stale;
        stale.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(stale.listen(name));
    }
    SingleInstance running(name);
    EXPECT_FALSE(running.handOverOrListen({}, nullptr));
    QLocalSocket probe;
    probe.connectToServer(name);
    EXPECT_TRUE(probe.waitForConnected(SingleInstance::timeoutMs)) << "it listens";
}

TEST(SingleInstanceTest, LinesThatAreNoAddressesAreDropped) {
    const QString name = uniqueName();
    QList<QUrl> received;
    bool called = false;
    SingleInstance running(name);
    ASSERT_FALSE(running.handOverOrListen({}, [&](const QList<QUrl>& urls) {
        received = urls;
        called = true;
    }));
    auto sender = std::async(std::launch::async, [&] {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(SingleInstance::timeoutMs))
            return false;
        socket.write("quillo://ok\n\nhttp://[broken\n \n");
        socket.waitForBytesWritten(SingleInstance::timeoutMs);
        socket.disconnectFromServer();
        return true;
    });
    while (sender.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    ASSERT_TRUE(sender.get());
    EXPECT_TRUE(QTest::qWaitFor([&] { return called; }));
    EXPECT_EQ(received, QList<QUrl>{QUrl(QStringLiteral("quillo://ok"))});
}

} // namespace
