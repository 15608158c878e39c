#include "core/platform/SecureStore.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/KeychainSecureStore.h"

#include <gtest/gtest.h>

using namespace quillo;

// Runs inside a private D-Bus session with gnome-keyring's Secret Service.
TEST(KeychainSecureStore, StoresReadsAndRemovesSecretsInTheSecretService) {
    const auto store = SecureStore::createDefault(QStringLiteral("quillo-tests"));
    ASSERT_TRUE(store->isPersistent()) << "no Secret Service answered";

    EXPECT_EQ(store->read(QStringLiteral("identity")).status, SecureStore::Status::NotFound);
    ASSERT_TRUE(store->write(QStringLiteral("identity"), QStringLiteral("eyJ.token.ü")));
    const auto read = store->read(QStringLiteral("identity"));
    EXPECT_EQ(read.status, SecureStore::Status::Ok);
    EXPECT_EQ(read.value, QStringLiteral("eyJ.token.ü"));

    // A second store on the same service sees the same item: it is not held in memory.
    KeychainSecureStore other(QStringLiteral("quillo-tests"));
    EXPECT_EQ(other.read(QStringLiteral("identity")).value, QStringLiteral("eyJ.token.ü"));
    KeychainSecureStore elsewhere(QStringLiteral("another-service"));
    EXPECT_EQ(elsewhere.read(QStringLiteral("identity")).status, SecureStore::Status::NotFound);

    ASSERT_TRUE(store->write(QStringLiteral("identity"), QStringLiteral("second")));
    EXPECT_EQ(store->read(QStringLiteral("identity")).value, QStringLiteral("second"));
    EXPECT_TRUE(store->remove(QStringLiteral("identity")));
    EXPECT_EQ(store->read(QStringLiteral("identity")).status, SecureStore::Status::NotFound);
    EXPECT_TRUE(store->remove(QStringLiteral("identity"))); // removing a missing item succeeds
}

TEST(KeychainSecureStore, AStoredSignInOutlivesTheProcessWithoutANotice) {
    QList<Alert> alerts;
    AlertPresenter::setHook([&](const Alert& alert) { alerts.append(alert); });
    const auto store = SecureStore::createDefault(QStringLiteral("quillo-tests-session"));
    ASSERT_TRUE(store->write(QStringLiteral("refresh"), QStringLiteral("r1")));
    AlertPresenter::setHook(nullptr);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(store->isPersistent());

    // What the next start finds.
    const auto next = SecureStore::createDefault(QStringLiteral("quillo-tests-session"));
    EXPECT_EQ(next->read(QStringLiteral("refresh")).value, u"r1");
    EXPECT_TRUE(next->remove(QStringLiteral("refresh")));
    EXPECT_EQ(store->read(QStringLiteral("refresh")).status, SecureStore::Status::NotFound);
}
