/*
 * Checks how the notification permission is read, reported and acted on, and how desktop reminders
 * are scheduled, shown and opened. PermissionTest replaces the shared reminder scheduler and
 * permission probe with test doubles and lets each test answer the probe at once or later; it then
 * inspects the stored status, tracked events, declined notifications and scheduling counts.
 * DesktopReminderTest starts one private dbus-daemon per suite and serves FakeNotificationService
 * on its own thread over the "reminder-service" connection, while the code under test talks
 * through "reminder-client" and reads a fixed clock that the tests move. ReminderRow stands in for
 * the settings screen, so that the reminder switch's refusals show up as recorded alerts.
 */
#include "core/app/AppDelegate.h"
#include "core/app/Application.h"
#include "core/app/LocalNotificationService.h"
#include "core/app/ReminderSwitch.h"
#include "core/backend/User.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Date.h"
#include "core/platform/DesktopNotifications.h"
#include "core/platform/DesktopReminderScheduler.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/NotificationPermission.h"
#include "core/platform/ReminderScheduler.h"
#include "core/platform/UserDefaults.h"
#include "support/Fakes.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

using namespace quillo;
using namespace std::chrono_literals;

namespace {

// Each entry is an event's "type" and success properties joined by a space, such as
// "local_notifications true", so a test can compare what was reported, in order.
QStringList trackedEvents(const QString& name) {
    QStringList events;
    for (const QJsonObject& properties : test::analyticsEvents(name))
        events << properties.value("type").toString() + u' ' +
                      properties.value("succcess").toString();
    return events;
}

// Parses a fixed ISO 8601 time into an Instant; callers pass only well-formed literals.
Instant at(const char* iso) {
    return *Date::fromIso8601(QString::fromLatin1(iso));
}

} // namespace

class PermissionTest : public test::IsolatedTest {
protected:
    // Replaces every shared piece the code under test reaches: the reminder scheduler with a
    // counting one, and the permission probe with one that counts questions and either answers
    // with allowed at once or leaves the callback in pendingAnswer. It also sets an identifier on
    // the shared user. The declined observer is held in a member, so it counts for the whole test.
    void SetUp() override {
        IsolatedTest::SetUp();
        ReminderScheduler::setShared(scheduler);
        NotificationPermission::setProbe([this](const auto& answer) {
            ++questions;
            if (answerAtOnce)
                answer(allowed);
            else
                pendingAnswer = answer;
        });
        User::shared()->setIdentifier(QStringLiteral("auth0|1"));
        m_declined = NotificationCenter::defaultCenter().addObserver(
            NotificationsConstants::notificationPermissionsDeclined(),
            [this](const Notification&) { ++declined; });
    }
    // Undoes SetUp's replacements and any delegate a test installed, starting with the observer,
    // so nothing of one test reaches the next.
    void TearDown() override {
        m_declined.reset();
        Application::setDelegate({});
        NotificationPermission::setProbe(nullptr);
        ReminderScheduler::setShared(nullptr);
        IsolatedTest::TearDown();
    }

    std::shared_ptr<test::CountingReminderScheduler> scheduler =
        std::make_shared<test::CountingReminderScheduler>();
    std::shared_ptr<AppDelegate> delegate =
        std::make_shared<AppDelegate>(std::make_shared<test::NoWindow>());
    // Read when the probe answers, so setting it before a read decides the answer.
    bool allowed = true;
    // Otherwise the answer waits in pendingAnswer until the test gives it.
    bool answerAtOnce = true;
    std::function<void(bool)> pendingAnswer;
    // Probe calls so far, one per question to the desktop.
    int questions = 0;
    int declined = 0;

private:
    NotificationCenter::Observer m_declined;
};

TEST_F(PermissionTest, TheStatusIsNotRequestedUntilTheFirstAnswer) {
    struct Case {
        bool requested;
        bool allowed;
        LocalNotificationsStatusType status;
    };
    const Case cases[] = {
        {false, true, LocalNotificationsStatusType::notRequested},
        {false, false, LocalNotificationsStatusType::notRequested},
        {true, false, LocalNotificationsStatusType::denied},
        {true, true, LocalNotificationsStatusType::granted},
    };
    // While no answer has been recorded the status is notRequested, whatever the probe says; after
    // one it follows the probe.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.requested << c.allowed);
        UserDefaults::standard().setLocalNotificationPermissionsRequested(c.requested);
        allowed = c.allowed;
        EXPECT_EQ(Application::localNotificationPermissionsStatus(), c.status);
    }
}

TEST_F(PermissionTest, OnlyTheFirstAnswerIsReportedAndEveryGrantedOneSchedules) {
    struct Case {
        const char* name;
        bool answeredBefore;
        bool allowed;
        QStringList reported;
        int declined;
        int scheduled;
    };
    const Case cases[] = {
        {"first, granted", false, true, {"local_notifications true"}, 0, 1},
        {"first, refused", false, false, {"local_notifications false"}, 1, 0},
        {"later, granted", true, true, {}, 0, 1},
        {"later, refused", true, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the analytics log lets trackedEvents see only this case's events.
        QFile::remove(AppPaths::dataFolder() + QStringLiteral("/analytics-app.jsonl"));
        declined = 0;
        scheduler->scheduled = 0;
        UserDefaults::standard().setLocalNotificationPermissionsRequested(c.answeredBefore);
        allowed = c.allowed;

        // The delegate's handler reads the permission through the probe, which answers at once
        // with allowed.
        delegate->didRegisterUserNotificationSettings();

        EXPECT_EQ(trackedEvents("permissions_granted"), c.reported);
        EXPECT_EQ(declined, c.declined);
        EXPECT_EQ(scheduler->scheduled, c.scheduled);
        // Tracing the table: only a first answer is reported, and only a first refusal posts the
        // declined notification; every grant schedules, and the flag ends up set in all cases.
        EXPECT_TRUE(UserDefaults::standard().localNotificationPermissionsRequested());
    }
}

TEST_F(PermissionTest, ReadingTheStatusNeverWaitsForTheDesktopAndKeepsItsLastAnswer) {
    answerAtOnce = false;
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    UserDefaults::standard().setReminderSet(true);

    // No answer yet: granted, so the stored wish stays, and one question is under way however
    // often the status is read.
    EXPECT_EQ(Application::localNotificationPermissionsStatus(),
              LocalNotificationsStatusType::granted);
    // The screen's appearance reads the status too, sees granted and keeps the reminder wish.
    ReminderSwitch::screenWillAppear();
    EXPECT_TRUE(UserDefaults::standard().reminderSet());
    EXPECT_EQ(Application::localNotificationPermissionsStatus(),
              LocalNotificationsStatusType::granted);
    // Three reads, one question: while an answer is outstanding, a read does not ask again.
    EXPECT_EQ(questions, 1);

    ASSERT_TRUE(pendingAnswer);
    // Taking the callback out first leaves pendingAnswer empty for the question the next read
    // sends.
    std::exchange(pendingAnswer, nullptr)(false);
    // The refusal is kept; the read asks again in the background.
    EXPECT_EQ(Application::localNotificationPermissionsStatus(),
              LocalNotificationsStatusType::denied);
    EXPECT_EQ(questions, 2);
    ReminderSwitch::screenWillAppear();
    // Seen as denied, the screen's appearance turns the stored reminder wish off.
    EXPECT_FALSE(UserDefaults::standard().reminderSet());

    // A notification server that comes later is noticed by the read after its answer.
    std::exchange(pendingAnswer, nullptr)(true);
    // Granted comes from the answer just given, not from a new question.
    EXPECT_EQ(Application::localNotificationPermissionsStatus(),
              LocalNotificationsStatusType::granted);
}

TEST_F(PermissionTest, AnAnswerToAReplacedProbeIsIgnored) {
    answerAtOnce = false;
    Application::localNotificationPermissionsStatus();
    // The first probe's callback, kept after that probe is replaced.
    const auto late = std::exchange(pendingAnswer, nullptr);
    NotificationPermission::setProbe([](const auto& answer) { answer(true); });
    // Had this late refusal counted, the next read would return it as the kept answer; granted
    // shows it was dropped in favour of the new probe's answer.
    late(false);
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    EXPECT_EQ(Application::localNotificationPermissionsStatus(),
              LocalNotificationsStatusType::granted);
}

TEST_F(PermissionTest, TheQuestionIsAnsweredLaterThroughTheApplicationsDelegate) {
    LocalNotificationService::shared().requestLocalNotificationPermissions();
    // Runs queued work, so an answer queued for a delegate would have been handled by now; with
    // none installed the flag stays unset.
    test::runQueued();
    // No delegate installed: nobody hears the answer.
    EXPECT_FALSE(UserDefaults::standard().localNotificationPermissionsRequested());

    Application::setDelegate(delegate);
    LocalNotificationService::shared().requestLocalNotificationPermissions();
    // Still unset right after the call: the answer comes back later through the event loop.
    EXPECT_FALSE(UserDefaults::standard().localNotificationPermissionsRequested());
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return UserDefaults::standard().localNotificationPermissionsRequested(); }));
    // The grant reached the delegate, which scheduled once.
    EXPECT_EQ(scheduler->scheduled, 1);
}

TEST_F(PermissionTest, CancellingRemovesEveryReminder) {
    LocalNotificationService::shared().cancelAllLocalNotifications();
    // One cancellation and nothing scheduled.
    EXPECT_EQ(scheduler->cancelled, 1);
    EXPECT_EQ(scheduler->scheduled, 0);
}

// ---- The desktop's reminders over D-Bus ----

// The freedesktop notification service, recording what it is asked to show. It lives on a thread
// of its own, so that a blocking call from the test's thread gets its answer.
class FakeNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Returns a copy under the lock, since Notify appends to the list on the service thread.
    QStringList shown() const {
        QMutexLocker lock(&m_mutex);
        return m_shown;
    }

public Q_SLOTS:
    // Records every argument joined by bars, with the actions joined by commas and the hints only
    // as their count. The id it returns is the new size of the list, so the n-th notification gets
    // id n.
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout) {
        QMutexLocker lock(&m_mutex);
        m_shown << QStringList{appName,
                               QString::number(replacesId),
                               appIcon,
                               summary,
                               body,
                               actions.join(u','),
                               QString::number(hints.size()),
                               QString::number(expireTimeout)}
                       .join(u'|');
        return uint(m_shown.size());
    }
    // While holding, setDelayedReply tells QtDBus not to send the return value; the message is
    // kept so that holdAnswers can reply to it later, and the empty return is ignored.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        QMutexLocker lock(&m_mutex);
        if (m_hold) {
            setDelayedReply(true);
            m_held << message();
            return {};
        }
        vendor = QStringLiteral("quillo-tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

public:
    // Held questions are answered when holding ends.
    void holdAnswers(bool hold) {
        QMutexLocker lock(&m_mutex);
        m_hold = hold;
        if (hold)
            return;
        // Replies go out on the service's named connection, the one the questions came in on; the
        // reply's first value is the method's return, then its three out arguments, the order
        // QtDBus uses.
        for (const QDBusMessage& question : std::exchange(m_held, {}))
            QDBusConnection(QStringLiteral("reminder-service"))
                .send(question.createReply(
                    QVariantList{QStringLiteral("fake"), QStringLiteral("quillo-tests"),
                                 QStringLiteral("1"), QStringLiteral("1.2")}));
    }
    int heldAnswers() const {
        QMutexLocker lock(&m_mutex);
        return int(m_held.size());
    }

private:
    // Mutable so that the const readers can lock it.
    mutable QMutex m_mutex;
    QStringList m_shown;
    bool m_hold = false;
    // Questions to GetServerInformation left waiting while answers are held.
    QList<QDBusMessage> m_held;
};

// Counts the notification service's ActionInvoked signals as a bus connection delivers them.
class ActionCounter : public QObject {
    Q_OBJECT
public:
    int invoked = 0;

public Q_SLOTS:
    // The arguments are ignored; only the number of deliveries counts.
    void count(uint, const QString&) { ++invoked; }
};

// A private message bus from the distribution's dbus-daemon, with no services to activate, so
// that nothing of the machine's own desktop takes part.
class DesktopReminderTest : public test::IsolatedTest {
protected:
    // Runs once for the suite: writes a session bus configuration that listens on a socket in a
    // temporary directory and allows every send, own and eavesdrop, then starts dbus-daemon with
    // it. Any failure returns early with s_address empty, and each test's SetUp then skips.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        const QString config = s_dir->filePath("bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                   "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:tmpdir=" +
                   s_dir->path().toUtf8() +
                   "</listen><policy context=\"default\"><allow send_destination=\"*\" "
                   "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                   "</policy></busconfig>\n");
        file.close();
        s_daemon = std::make_unique<QProcess>();
        // The bus ends with the test program, even when that crashes.
        s_daemon->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // --nofork keeps the daemon as the process QProcess manages, and --print-address makes its
        // first line of output the bus address, which is read within five seconds.
        s_daemon->start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                         QStringLiteral("--print-address")});
        if (!s_daemon->waitForStarted() || !s_daemon->waitForReadyRead(5000))
            return;
        s_address = QString::fromUtf8(s_daemon->readLine()).trimmed();
    }

    // Both named connections are dropped before the daemon is killed.
    static void TearDownTestSuite() {
        QDBusConnection::disconnectFromBus(QStringLiteral("reminder-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("reminder-service"));
        if (s_daemon) {
            s_daemon->kill();
            s_daemon->waitForFinished();
        }
        s_daemon.reset();
        s_dir.reset();
    }

    void SetUp() override {
        IsolatedTest::SetUp();
        if (s_address.isEmpty())
            GTEST_SKIP() << "dbus-daemon could not be started";
        // The scheduler takes its time from this fixed clock, which tests move with setNow.
        Clock::setCurrent(clock);
        // A longest wait of zero makes the scheduler's timer end at once, so it checks the clock
        // again without any real wait; TearDown restores the default.
        DesktopReminderScheduler::setLongestWait(std::chrono::milliseconds(0));
        // Moved and started before the object is exported, so the exported slots run on m_thread.
        service.moveToThread(&m_thread);
        m_thread.start();
        ASSERT_TRUE(serviceBus().registerObject(DesktopNotifications::path(), &service,
                                                QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serviceBus().registerService(DesktopNotifications::service()));
    }

    void TearDown() override {
        NotificationPermission::setProbe(nullptr);
        DesktopReminderScheduler::setLongestWait(DesktopReminderScheduler::defaultLongestWait);
        // Only when SetUp got past the skip: undoes its registrations and stops the thread, so no
        // slot runs while service is destroyed.
        if (!s_address.isEmpty()) {
            serviceBus().unregisterService(DesktopNotifications::service());
            serviceBus().unregisterObject(DesktopNotifications::path());
            m_thread.quit();
            m_thread.wait();
        }
        IsolatedTest::TearDown();
    }

    // connectToBus returns the open connection when one by this name already exists, so every call
    // shares one client connection and one service connection for the suite.
    static QDBusConnection clientBus() {
        return QDBusConnection::connectToBus(s_address, QStringLiteral("reminder-client"));
    }
    static QDBusConnection serviceBus() {
        return QDBusConnection::connectToBus(s_address, QStringLiteral("reminder-service"));
    }

    // Lets the scheduler's timer end (it waits no longer than a zero timer here), then asks the
    // service a question on the scheduler's bus: what the scheduler showed before has reached
    // the service by the answer.
    static void letTheTimerEnd() {
        test::runQueued();
        QDBusInterface service(DesktopNotifications::service(), DesktopNotifications::path(),
                               DesktopNotifications::service(), clientBus());
        EXPECT_TRUE(service.call(QStringLiteral("GetServerInformation")).type() ==
                    QDBusMessage::ReplyMessage);
    }

    // The schedule an earlier run left behind: first due on `firstFireDate` at 17:30.
    static void storeSchedule(const char* firstFireDate) {
        // Stores a schedule in the shape the scheduler keeps (time of day, first day, title and
        // body) under its schedule key.
        UserDefaults::standard().setValue(StoredReminderScheduler::scheduleKey(),
                                          QVariantMap{{"time", "17:30"},
                                                      {"firstFireDate", firstFireDate},
                                                      {"title", "Quillo"},
                                                      {"body", "Time for today's lesson!"}});
    }

    // Parses an ISO time and expresses it in the named zone; the tests compare both sides in UTC.
    static QDateTime local(const char* iso, const char* zone) {
        return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate)
            .toTimeZone(QTimeZone(QByteArray(zone)));
    }

    const std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(at("2026-03-01T09:00:00Z"));
    FakeNotificationService service;

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline std::unique_ptr<QProcess> s_daemon;
    static inline QString s_address;

private:
    QThread m_thread;
};

TEST_F(DesktopReminderTest, TheServiceAnswersOnlyWhileItIsThere) {
    // Waits for the asynchronous answer; the first expectation checks that the callback did not
    // run inside the call.
    const auto answers = [](QDBusConnection bus) {
        std::optional<bool> answer;
        DesktopNotifications notifications(bus);
        notifications.askWhetherServerAnswers([&](bool answered) { answer = answered; });
        EXPECT_FALSE(answer) << "answered before the question returned";
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
        return answer.value_or(false);
    };
    EXPECT_TRUE(answers(clientBus()));
    serviceBus().unregisterService(DesktopNotifications::service());
    EXPECT_FALSE(answers(clientBus()));
    // A connection name that was never opened gives no connected bus, and the question is answered
    // false instead of waiting.
    EXPECT_FALSE(answers(QDBusConnection(QStringLiteral("no-such-bus"))));
}

TEST_F(DesktopReminderTest, ThePermissionIsReadWithoutWaitingForTheBus) {
    service.holdAnswers(true);
    NotificationPermission::setProbe(NotificationPermission::desktopProbe(clientBus()));
    QElapsedTimer reading;
    reading.start();
    // The server is there but keeps its answer: the read gives the answer of before the first.
    EXPECT_TRUE(NotificationPermission::notificationsAllowed());
    // Well under the call's timeout, so the read did not block on the held reply.
    EXPECT_LT(reading.elapsed(), DesktopNotifications::timeoutMs / 2);
    // Exactly one question reached the service for that read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.heldAnswers() == 1; }));

    // The server goes away; its answer still comes, and is kept until a read finds it gone.
    serviceBus().unregisterService(DesktopNotifications::service());
    service.holdAnswers(false);
    EXPECT_TRUE(QTest::qWaitFor([] { return !NotificationPermission::notificationsAllowed(); }));
}

TEST_F(DesktopReminderTest, ANewReminderFirstFiresOnTheNextCalendarDayAtHalfPastFive) {
    struct Case {
        const char* now;
        const char* zone;
        const char* firstFiring;
    };
    // Even a minute before midnight the first firing falls on the next local day, not later the
    // same day; in the Tokyo case 23:30 UTC is already 08:30 on the next local day, so the
    // reminder is 17:30 on the day after that, which is 08:30 UTC.
    const Case cases[] = {
        {"2026-03-01T09:00:00Z", "UTC", "2026-03-02T17:30:00Z"},
        {"2026-03-01T23:59:00Z", "UTC", "2026-03-02T17:30:00Z"},
        {"2026-12-31T23:59:00Z", "UTC", "2027-01-01T17:30:00Z"},
        {"2026-03-31T23:30:00Z", "Asia/Tokyo", "2026-04-02T08:30:00Z"},
        // The clocks go forward in Berlin on 29 March: 17:30 is then 15:30 UTC.
        {"2026-03-28T12:00:00Z", "Europe/Berlin", "2026-03-29T15:30:00Z"},
    };
    // One scheduler serves every case; each scheduleDaily replaces its earlier plan.
    DesktopReminderScheduler scheduler(clientBus());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.now) + ' ' + c.zone);
        clock->setNow(at(c.now));
        clock->setTimeZone(QTimeZone(QByteArray(c.zone)));
        scheduler.scheduleDaily(QTime(17, 30), "Quillo", "Hi");
        ASSERT_TRUE(scheduler.nextFireDate());
        // Compared in UTC, so the zone a value is expressed in does not matter.
        EXPECT_EQ(scheduler.nextFireDate()->toUTC(), local(c.firstFiring, "UTC").toUTC());
    }
}

TEST_F(DesktopReminderTest, AScheduleFromAnEarlierRunWaitsForTheNextHalfPastFive) {
    struct Case {
        const char* now;
        const char* nextFiring;
    };
    // Before 17:30 it fires that day; at exactly 17:30 or later it waits for the next day, so a
    // time equal to the firing counts as past.
    const Case cases[] = {
        {"2026-03-10T09:00:00Z", "2026-03-10T17:30:00Z"},
        {"2026-03-10T17:30:00Z", "2026-03-11T17:30:00Z"},
        {"2026-03-10T20:00:00Z", "2026-03-11T17:30:00Z"},
        // Not before its first day.
        {"2026-02-27T20:00:00Z", "2026-03-02T17:30:00Z"},
    };
    // The stored first day lies after the earliest case's now.
    storeSchedule("2026-03-02");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        clock->setNow(at(c.now));
        // Built for each case, so each one reads the stored schedule against that case's clock.
        const DesktopReminderScheduler scheduler(clientBus());
        ASSERT_TRUE(scheduler.nextFireDate());
        EXPECT_EQ(scheduler.nextFireDate()->toUTC(), local(c.nextFiring, "UTC").toUTC());
    }
}

TEST_F(DesktopReminderTest, ItShowsTheReminderWhenTheClockReachesItAndThenWaitsADay) {
    storeSchedule("2026-03-01");
    // 200 ms before the firing time.
    clock->setNow(at("2026-03-10T17:29:59.800Z"));
    DesktopReminderScheduler scheduler(clientBus());

    // The timer ends, but the clock says it is not yet time.
    letTheTimerEnd();
    EXPECT_TRUE(service.shown().isEmpty());

    // Moving the fixed clock is enough: a later timer end finds the time reached.
    clock->setNow(at("2026-03-10T17:30:00Z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.shown().isEmpty(); }, 3000));
    EXPECT_EQ(service.shown(),
              QStringList{"Quillo|0||Quillo|Time for today's lesson!|default,Open|0|-1"});
    // After firing, the next date moves on a full day.
    EXPECT_EQ(scheduler.nextFireDate()->toUTC(), local("2026-03-11T17:30:00Z", "UTC").toUTC());
    letTheTimerEnd();
    // A further timer end shows nothing more that day.
    EXPECT_EQ(service.shown().size(), 1);
}

TEST_F(DesktopReminderTest, AClickOnTheShownReminderOpensTheApplication) {
    storeSchedule("2026-03-01");
    clock->setNow(at("2026-03-10T17:29:59.900Z"));
    DesktopReminderScheduler scheduler(clientBus());
    int opened = 0;
    scheduler.setOpenHandler([&] { ++opened; });
    clock->setNow(at("2026-03-10T17:30:00Z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.shown().isEmpty(); }, 3000));
    // Notify's id is the size of the list, so this is the id the reminder was shown under.
    const uint shownId = uint(service.shown().size());

    // Emits ActionInvoked from the service's connection, as the desktop would, carrying the
    // notification id and the action key.
    const auto click = [](uint id, const char* action) {
        QDBusMessage signal = QDBusMessage::createSignal(
            DesktopNotifications::path(), DesktopNotifications::service(), "ActionInvoked");
        signal << id << QString::fromLatin1(action);
        serviceBus().send(signal);
    };
    // Another application's notification, and another action of ours, open nothing.
    ActionCounter delivered;
    // Listens on the scheduler's own connection: once both signals have reached the counter they
    // have reached the scheduler too, so opened still being 0 means both were ignored.
    ASSERT_TRUE(clientBus().connect(DesktopNotifications::service(), DesktopNotifications::path(),
                                    DesktopNotifications::service(),
                                    QStringLiteral("ActionInvoked"), &delivered,
                                    SLOT(count(uint, QString))));
    click(shownId + 40, "default");
    click(shownId, "dismiss");
    ASSERT_TRUE(test::waitUntil([&] { return delivered.invoked == 2; }));
    EXPECT_EQ(opened, 0);
    click(shownId, "default");
    // The default action on our own notification calls the open handler.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened == 1; }, 3000));
}

TEST_F(DesktopReminderTest, ACancelledReminderNeverShows) {
    storeSchedule("2026-03-01");
    clock->setNow(at("2026-03-10T17:29:59.900Z"));
    DesktopReminderScheduler scheduler(clientBus());
    // Cancelled while the reminder is still 100 ms away.
    scheduler.cancelAll();
    clock->setNow(at("2026-03-10T17:30:00Z"));
    letTheTimerEnd();
    EXPECT_FALSE(scheduler.nextFireDate());
    EXPECT_TRUE(service.shown().isEmpty());
    // Cancelling also removes the stored schedule, so a later run cannot pick it up again.
    EXPECT_FALSE(StoredReminderScheduler::storedSchedule());
}

namespace {
// The settings screen as the reminder switch sees it: the switch and the alerts shown over it.
class ReminderRow final : public SettingsView {
public:
    // Screen actions the reminder switch does not use here do nothing.
    void openWebsiteWithUrl(const QUrl&) override {}
    void presentShareSheet(const QString&) override {}
    // Keeps only the latest switch state; the animation flag is ignored.
    void setReminderSwitchOn(bool on, bool) override { switchOn = on; }
    void showGoalPicker(bool) override {}
    void dismissSetGoal(std::function<void()>) override {}
    AlertPresenter* goalPicker() override { return nullptr; }

    bool switchOn = true;
    // Every alert the switch raised, in order.
    QList<Alert> alerts;

protected:
    void showAlert(const Alert& alert) override { alerts << alert; }
};
} // namespace

TEST_F(DesktopReminderTest, ANotificationServiceStartedMeanwhileCountsAtTheNextSwitchOn) {
    // The desktop probe itself, asking over the client connection.
    NotificationPermission::setProbe(NotificationPermission::desktopProbe(clientBus()));
    const auto scheduler = std::make_shared<test::CountingReminderScheduler>();
    ReminderScheduler::setShared(scheduler);
    User::shared()->setIdentifier(QStringLiteral("auth0|1"));
    // Marked as asked before, so the status follows the probe's answers.
    UserDefaults::standard().setLocalNotificationPermissionsRequested(true);
    const auto row = std::make_shared<ReminderRow>();
    const ReminderSwitch reminder(row);

    // No service: the screen's appearance has learnt so, and a switch-on is refused.
    serviceBus().unregisterService(DesktopNotifications::service());
    // With the service gone, the appearance's read sends a question; the wait lasts until its
    // answer makes the status denied.
    ReminderSwitch::screenWillAppear();
    ASSERT_TRUE(QTest::qWaitFor([] {
        return Application::localNotificationPermissionsStatus() ==
               LocalNotificationsStatusType::denied;
    }));
    // Refused: an alert is shown and the switch is turned back off.
    reminder.switchChanged(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !row->alerts.isEmpty(); }));
    EXPECT_FALSE(row->switchOn);
    // The questions those reads sent have their answers.
    bool settled = false;
    QObject context;
    // Answered once the questions already sent are settled, so no old answer can arrive after the
    // service returns.
    NotificationPermission::requestAnswer(&context, [&](bool) { settled = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }));

    // The service starts; the next switch-on, with nothing read in between, finds it.
    ASSERT_TRUE(serviceBus().registerService(DesktopNotifications::service()));
    // No read in between, so the switch itself has to ask and learn that the service is back.
    reminder.switchChanged(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheduler->scheduled == 1; }));
    // Still only the one alert from the refusal.
    EXPECT_EQ(row->alerts.size(), 1);
    EXPECT_TRUE(UserDefaults::standard().reminderSet());
    // Clears the shared scheduler this test installed, since DesktopReminderTest's TearDown does
    // not.
    ReminderScheduler::setShared(nullptr);
}

#include "ReminderAndPermissionTest.moc"
