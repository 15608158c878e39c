/*
 * Tests two things: that the notification service replaces all reminders with one daily 17:30
 * reminder when a user is signed in, and only records the wish when no one is. A recording
 * scheduler installed as the shared scheduler captures the calls in order. Without it, the
 * schedule ends up as a map under a UserDefaults key, which the second and third tests read back.
 * The third test drives StoredReminderScheduler under a fixed clock and zone to check the first
 * fire date it stores.
 */
#include "core/app/LocalNotificationService.h"
#include "core/backend/User.h"
#include "core/platform/Date.h"
#include "core/platform/Localization.h"
#include "core/platform/ReminderScheduler.h"
#include "core/platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QVariantMap>

using namespace quillo;

namespace {

// Each call is recorded as one string: the time as HH:mm, then the title and body joined by '|'.
// Comparing the list then checks both the order and the arguments.
class RecordingScheduler final : public ReminderScheduler {
public:
    void cancelAll() override { calls << QStringLiteral("cancel all"); }
    void scheduleDaily(QTime time, const QString& title, const QString& body) override {
        calls << time.toString(QStringLiteral("HH:mm")) + u' ' + title + u'|' + body;
    }
    QStringList calls;
};

class LocalNotificationServiceTest : public test::IsolatedTest {
protected:
    // The shared scheduler and the signed-in user outlive the fixture, so both are reset here
    // before the base teardown.
    void TearDown() override {
        ReminderScheduler::setShared(nullptr);
        User::shared()->removeInfo();
        IsolatedTest::TearDown();
    }

    // Returns an empty map when the key is absent.
    static QVariantMap storedSchedule() {
        return UserDefaults::standard().value(StoredReminderScheduler::scheduleKey()).toMap();
    }
};

TEST_F(LocalNotificationServiceTest, SignedInItReplacesEveryReminderWithOneAtHalfPastFive) {
    const auto scheduler = std::make_shared<RecordingScheduler>();
    ReminderScheduler::setShared(scheduler);
    User::shared()->setIdentifier(QStringLiteral("auth0|1"));

    LocalNotificationService::shared().scheduleLocalNotification();
    const QString body =
        Localization::localizedFormat(QStringLiteral("RemindUserNotification"), {"Quillo"});
    EXPECT_EQ(scheduler->calls, (QStringList{"cancel all", "17:30 Quillo|" + body}));
    EXPECT_TRUE(UserDefaults::standard().reminderSet());
    EXPECT_FALSE(UserDefaults::standard().shouldScheduleLocalNotification());
}

TEST_F(LocalNotificationServiceTest, SignedOutItOnlyRecordsTheWishAndKeepsEarlierReminders) {
    User::shared()->setIdentifier(QStringLiteral("auth0|1"));
    LocalNotificationService::shared().scheduleLocalNotification();
    const QVariantMap scheduled = storedSchedule();
    ASSERT_FALSE(scheduled.isEmpty());
    // Clearing reminderSet here lets the later check show that the signed-out call did not set it
    // again.
    UserDefaults::standard().setReminderSet(false);

    User::shared()->removeInfo();
    LocalNotificationService::shared().scheduleLocalNotification();
    EXPECT_TRUE(UserDefaults::standard().shouldScheduleLocalNotification());
    EXPECT_FALSE(UserDefaults::standard().reminderSet());
    // An unchanged map shows that the earlier reminder was neither cancelled nor rewritten.
    EXPECT_EQ(storedSchedule(), scheduled);
}

struct FirstFireCase {
    const char* now;
    const char* zone;
    const char* firstFireDate;
};

TEST_F(LocalNotificationServiceTest, TheStoredReminderFirstFiresOnTheNextCalendarDay) {
    // The cases cover month and year rollovers and zone offsets. Tokyo's nine-hour offset turns
    // 23:30 UTC into 08:30 the next morning, so the following day is one day later than in UTC.
    const FirstFireCase cases[] = {
        {"2026-03-01T09:00:00Z", "UTC", "2026-03-02"},
        {"2026-03-01T23:59:00Z", "UTC", "2026-03-02"},
        {"2026-01-31T23:59:00Z", "UTC", "2026-02-01"},
        {"2026-02-28T23:59:00Z", "UTC", "2026-03-01"},
        {"2026-12-31T23:59:00Z", "UTC", "2027-01-01"},
        // The device's calendar day: already 1 April in Tokyo, still 31 March in Los Angeles.
        {"2026-03-31T23:30:00Z", "Asia/Tokyo", "2026-04-02"},
        {"2026-04-01T03:00:00Z", "America/Los_Angeles", "2026-04-01"},
    };
    // One scheduler is reused, and each call overwrites the stored map, so each case sees only its
    // own schedule.
    StoredReminderScheduler scheduler;
    for (const FirstFireCase& c : cases) {
        SCOPED_TRACE(std::string(c.now) + ' ' + c.zone);
        // The fixed clock supplies both the instant and the zone, and the next calendar day is
        // counted in that zone.
        Clock::setCurrent(std::make_shared<FixedClock>(
            *Date::fromIso8601(QString::fromLatin1(c.now)), QTimeZone(QByteArray(c.zone))));
        scheduler.scheduleDaily(QTime(17, 30), QStringLiteral("Quillo"), QStringLiteral("Hi"));
        EXPECT_EQ(storedSchedule(), (QVariantMap{{"time", "17:30"},
                                                 {"firstFireDate", c.firstFireDate},
                                                 {"title", "Quillo"},
                                                 {"body", "Hi"}}));
    }
    scheduler.cancelAll();
    // cancelAll removes the key itself rather than storing an empty map.
    EXPECT_FALSE(UserDefaults::standard().contains(StoredReminderScheduler::scheduleKey()));
}

} // namespace
