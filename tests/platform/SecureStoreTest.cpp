#include "platform/SecureStore.h"
#include "platform/BreadcrumbLog.h"
#include "platform/MemorySecureStore.h"
#include "support/TestEnvironment.h"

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

TEST(MemorySecureStore, TellsMissingItemsApart) {
    MemorySecureStore store;
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::NotFound);
    store.write(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::Ok);
    EXPECT_TRUE(store.remove(QStringLiteral("k")));
    EXPECT_TRUE(store.remove(QStringLiteral("k")));
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::NotFound);
}
