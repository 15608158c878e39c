/*
 * Checks how secrets are kept when no secure keychain can hold them. With no reachable session
 * bus, createDefault falls back to a non-persistent store, logs a breadcrumb and alerts the
 * learner once on the first write. SessionBus turns an environment into a bus address that never
 * allows autolaunch. Child-process tests show a fake dbus-launch is started without
 * preventAutolaunch and not with it. SessionSecureStore over a keychain that refuses writes keeps
 * values in memory, removes the stale keychain value and says so once. MemorySecureStore tells
 * missing items apart from present ones.
 */
#include "core/platform/SecureStore.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/KeychainSecureStore.h"
#include "core/platform/Localization.h"
#include "core/platform/MemorySecureStore.h"
#include "core/platform/SessionBus.h"
#include "core/platform/SessionSecureStore.h"
#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quillo;
using namespace Qt::StringLiterals;

class SecureStoreTest : public test::IsolatedTest {};

TEST_F(SecureStoreTest, WithoutASecretServiceSecretsLiveInMemoryWithAWarning) {
    // No session bus at all: nothing can answer.
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // A path that does not exist makes any connection to the bus fail. The saved value is put back
    // right after createDefault so later tests see the original environment.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillo-test-bus");
    const auto store = SecureStore::createDefault(QStringLiteral("quillo-tests"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", saved);

    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(BreadcrumbLog::shared().recentLines().join(u'\n').contains(u"in memory only"));

    // The learner is told when a sign-in is first kept, once.
    QList<Alert> alerts;
    // The hook is installed after createDefault, so creating the store raises no alert. The two
    // writes below then raise exactly one, checked further down.
    AlertPresenter::setHook([&](const Alert& alert) { alerts.append(alert); });
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(store->write(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_TRUE(store->write(QStringLiteral("j"), QStringLiteral("w")));
    // The hook captures the local alerts list, so it is cleared before the list goes out of scope.
    AlertPresenter::setHook(nullptr);
    EXPECT_EQ(store->read(QStringLiteral("k")).value, u"v");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title,
              Localization::localizedString(QStringLiteral("SignInNotSavedTitle")));
}

// Each case builds an environment holding only its listed variables. The address is "disabled:"
// unless there is an explicit non-autolaunch address or a runtime folder with an entry named bus.
// Autolaunch entries in a ;-separated list are dropped, and mayExist is true exactly when the
// address is not "disabled:".
TEST(SessionBus, TheAddressNeverLetsTheBusLibrariesStartABus) {
    QTemporaryDir withBus;
    QFile socket(withBus.filePath(QStringLiteral("bus")));
    // Opening for writing creates a plain file named bus, which is enough for the runtime-folder
    // case to resolve to userBus.
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    QTemporaryDir withoutBus;
    const QString userBus = QStringLiteral("unix:path=") + withBus.filePath(QStringLiteral("bus"));
    const struct {
        const char* name;
        QList<std::pair<QString, QString>> variables;
        QString address;
    } cases[] = {
        {"nothing", {}, "disabled:"},
        {"a display to start a bus for", {{"DISPLAY", ":0"}}, "disabled:"},
        {"bus address",
         {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus"}},
         "unix:path=/run/user/1/bus"},
        {"empty bus address", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, "disabled:"},
        {"autolaunch only", {{"DBUS_SESSION_BUS_ADDRESS", "autolaunch:"}}, "disabled:"},
        {"autolaunch as the fallback",
         {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus;autolaunch:scope=*user"}},
         "unix:path=/run/user/1/bus"},
        {"runtime folder with the bus socket", {{"XDG_RUNTIME_DIR", withBus.path()}}, userBus},
        {"runtime folder without it", {{"XDG_RUNTIME_DIR", withoutBus.path()}}, "disabled:"},
        {"already disabled", {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}, "disabled:"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment;
        for (const auto& [name, value] : c.variables)
            environment.insert(name, value);
        EXPECT_EQ(SessionBus::addressWithoutAutolaunch(environment), c.address) << c.name;
        EXPECT_EQ(SessionBus::mayExist(environment), c.address != u"disabled:") << c.name;
    }
}

// In processes of their own, without a session bus but with a display, where a bus library
// would start dbus-launch; a dbus-launch of the test's own, found first on the PATH, records
// that it was started.
TEST(SessionBus, WithoutABusNothingIsStarted) {
    // The threadsafe style runs each death test in a freshly started copy of the test binary, so
    // each child starts without state from this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString bin = folder.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString marker = folder.filePath(QStringLiteral("dbus-launch-started"));
    QFile launcher(bin + QStringLiteral("/dbus-launch"));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    // The fake launcher only creates the marker file and fails, so the marker's existence shows
    // whether anything tried to start a bus.
    launcher.write("#!/bin/sh\ntouch \"" + marker.toLocal8Bit() + "\"\nexit 1\n");
    launcher.close();
    // The owner-execute permission lets a PATH lookup run the script.
    launcher.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));

    // Runs inside each child: no bus address, a display, a runtime folder with no bus socket, and
    // the fake launcher first on PATH.
    const auto withoutBus = [&] {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DISPLAY", ":97");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        qputenv("PATH", bin.toLocal8Bit() + ':' + qgetenv("PATH"));
    };
    // The fake is what a bus library starts when nothing stops it.
    EXPECT_EXIT(
        {
            withoutBus();
            KeychainSecureStore(QStringLiteral("quillo-tests")).read(QStringLiteral("k"));
            std::_Exit(QFile::exists(marker) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The first child left the marker; removing it keeps the second child's check from seeing it.
    QFile::remove(marker);
    // The child exits 0 only if four things hold: the marker was never made, the session bus is
    // not connected, createDefault gave a non-persistent store, and that store still returns the
    // value written to it.
    EXPECT_EXIT(
        {
            withoutBus();
            SessionBus::preventAutolaunch();
            KeychainSecureStore(QStringLiteral("quillo-tests")).read(QStringLiteral("k"));
            const bool connected = QDBusConnection::sessionBus().isConnected();
            const auto store = SecureStore::createDefault(QStringLiteral("quillo-tests"));
            store->write(QStringLiteral("k"), QStringLiteral("v"));
            std::_Exit(!QFile::exists(marker) && !connected && !store->isPersistent() &&
                               store->read(QStringLiteral("k")).value == u"v"
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A keychain that refuses every write, as the Secret Service does when its "create a keyring"
// question is cancelled.
class RefusingKeychain final : public SecureStore {
public:
    // Reads are recorded so the test can show later reads never reach the keychain.
    ReadResult read(const QString& key) override {
        reads << key;
        return items.contains(key) ? ReadResult{Status::Ok, items.value(key), {}} : ReadResult{};
    }
    // Every write fails while isPersistent still claims true, so only a failed write can reveal
    // the keychain is unusable.
    bool write(const QString&, const QString&) override { return false; }
    bool remove(const QString& key) override {
        removed << key;
        items.remove(key);
        return true;
    }
    bool isPersistent() const override { return true; }

    // The test preloads these items to stand for values left by an earlier sign-in.
    QHash<QString, QString> items;
    QStringList reads;
    QStringList removed;
};

TEST_F(SecureStoreTest, ARefusedWriteKeepsSecretsInMemoryAndSaysSoOnce) {
    QList<Alert> alerts;
    AlertPresenter::setHook([&](const Alert& alert) { alerts.append(alert); });
    const auto keychain = std::make_shared<RefusingKeychain>();
    keychain->items.insert(QStringLiteral("refresh"), QStringLiteral("an earlier sign-in's"));
    // Before any write, the wrapper reports the keychain's persistence and reads through to it.
    SessionSecureStore store(keychain);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.read(QStringLiteral("refresh")).value, u"an earlier sign-in's");

    // Writes report success though the keychain refused them. The value is kept in memory, and
    // afterwards the store no longer claims persistence.
    EXPECT_TRUE(store.write(QStringLiteral("refresh"), QStringLiteral("r1")));
    EXPECT_TRUE(store.write(QStringLiteral("identity"), QStringLiteral("i1")));
    EXPECT_FALSE(store.isPersistent());
    // The earlier value is gone from the keychain, so the next start does not bring it back.
    EXPECT_FALSE(keychain->items.contains(QStringLiteral("refresh")));
    // With the recorded reads cleared, an empty list after the next two reads shows memory
    // answered them.
    keychain->reads.clear();
    EXPECT_EQ(store.read(QStringLiteral("refresh")).value, u"r1");
    EXPECT_EQ(store.read(QStringLiteral("identity")).value, u"i1");
    EXPECT_TRUE(keychain->reads.isEmpty());

    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title,
              Localization::localizedString(QStringLiteral("SignInNotSavedTitle")));
    EXPECT_EQ(alerts[0].message,
              Localization::localizedString(QStringLiteral("SignInNotSavedMessage")));
    // The breadcrumb, like the alert, appears once despite two refused writes.
    EXPECT_EQ(BreadcrumbLog::shared().recentLines().filter(u"kept in memory until").size(), 1);

    // A logout removes from both.
    keychain->removed.clear();
    // Removal reaches the keychain too: its removed list is exactly identity, and the in-memory
    // value is gone.
    EXPECT_TRUE(store.remove(QStringLiteral("identity")));
    EXPECT_EQ(store.read(QStringLiteral("identity")).status, SecureStore::Status::NotFound);
    EXPECT_EQ(keychain->removed, QStringList{u"identity"_s});
    AlertPresenter::setHook(nullptr);
}

TEST(MemorySecureStore, TellsMissingItemsApart) {
    MemorySecureStore store;
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::NotFound);
    store.write(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::Ok);
    EXPECT_TRUE(store.remove(QStringLiteral("k")));
    // Removing a key that is already gone still returns true.
    EXPECT_TRUE(store.remove(QStringLiteral("k")));
    EXPECT_EQ(store.read(QStringLiteral("k")).status, SecureStore::Status::NotFound);
}
