#include "platform/SecureStore.h"
#include "platform/BreadcrumbLog.h"
#include "platform/KeychainSecureStore.h"
#include "platform/MemorySecureStore.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

using namespace quillo;

class SecureStoreTest : public test::IsolatedTest {};

TEST_F(SecureStoreTest, WithoutASecretServiceSecretsLiveInMemoryWithAWarning) {
    // No session bus at all: nothing can answer.
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillo-test-bus");
    const auto store = SecureStore::createDefault(QStringLiteral("quillo-tests"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", saved);

    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(BreadcrumbLog::shared().recentLines().join(u'\n').contains(u"in memory only"));
    EXPECT_TRUE(store->write(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(store->read(QStringLiteral("k")).value, u"v");
}

TEST(KeychainSecureStore, AsksTheSecretServiceOnlyWhereASessionBusCanBe) {
    QTemporaryDir withBus;
    QFile socket(withBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    QTemporaryDir withoutBus;
    const struct {
        const char* name;
        QList<std::pair<QString, QString>> variables;
        bool mayExist;
    } cases[] = {
        {"nothing", {}, false},
        {"bus address", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus"}}, true},
        {"empty bus address", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, false},
        {"display to start a bus for", {{"DISPLAY", ":0"}}, true},
        {"runtime folder with the bus socket", {{"XDG_RUNTIME_DIR", withBus.path()}}, true},
        {"runtime folder without it", {{"XDG_RUNTIME_DIR", withoutBus.path()}}, false},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment;
        for (const auto& [name, value] : c.variables)
            environment.insert(name, value);
        EXPECT_EQ(KeychainSecureStore::sessionBusMayExist(environment), c.mayExist) << c.name;
    }
}

TEST(MemorySecureStore, TellsMissingItemsApart) {
    MemorySecureStore store;
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::NotFound);
    store.write(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::Ok);
    EXPECT_TRUE(store.remove(QStringLiteral("k")));
    EXPECT_TRUE(store.remove(QStringLiteral("k")));
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::NotFound);
}
