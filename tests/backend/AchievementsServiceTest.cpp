/*
 * Checks AchievementsService against the server of StandInTest, with a sign-in valid for 3600 s
 * before each test. It covers fetching badges, fetching the active and longest streaks with a
 * seven-day activity window in the device's zone, and reading and updating the daily goal. It also
 * covers fetching next achievements, which stores them as pending and confirms each one. The
 * helpers wrap each callback-based call in an Outcome and block until it ends, returning nullopt
 * when the success callback never ran. answerWith queues one crafted answer ahead of the server's
 * own, which the shape tests use to show that an answer of another shape succeeds empty while an
 * error status fails.
 */
#include "StandInTest.h"

#include "core/achievements/AchievementsService.h"
#include "core/platform/Date.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace quillo;
using test::Outcome;

namespace {

using Badges = QList<std::shared_ptr<Badge>>;

// Holds the three arguments of the streaks callback, so one optional tells success from failure.
struct StreaksAnswer {
    std::optional<Streak> active;
    std::optional<Streak> longest;
    QList<DayActivity> days;
};

class AchievementsServiceTest : public test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // sub keeps what signIn returns; the tests pass it to server.pendingAchievements and
        // server.dailyLessonsGoal to inspect this account.
        sub = signIn(3600);
    }

    static AchievementsService& service() { return AchievementsService::shared(); }

    std::optional<Badges> fetchBadges() {
        // The success lambda writes to this local by reference, which works only because
        // waitForAll returns after the outcome has ended.
        std::optional<Badges> badges;
        auto outcome = Outcome::make();
        service().fetchBadgesWithSuccess(
            [outcome, &badges](const Badges& fetched) {
                ++outcome->calls;
                badges = fetched;
            },
            outcome->failure());
        test::waitForAll({outcome});
        return badges;
    }

    std::optional<StreaksAnswer> fetchStreaks() {
        std::optional<StreaksAnswer> answer;
        auto outcome = Outcome::make();
        service().fetchStreaksWithSuccess(
            [outcome, &answer](const std::optional<Streak>& active,
                               const std::optional<Streak>& longest,
                               const QList<DayActivity>& days) {
                ++outcome->calls;
                answer = StreaksAnswer{active, longest, days};
            },
            outcome->failure());
        test::waitForAll({outcome});
        return answer;
    }

    // The outcome's error is set only when the failure callback ran.
    static std::shared_ptr<Outcome> fetchNext() {
        auto outcome = Outcome::make();
        service().fetchNextAchievementsWithSuccess(outcome->done(), outcome->failure());
        test::waitForAll({outcome});
        return outcome;
    }

    // Answers the next request under `path` with `body` instead of the stand-in's own answer.
    void answerWith(const QString& method, const QString& path, const QByteArray& body,
                    int status = 200) {
        // The path gets the API prefix, and an empty body is sent without a JSON content type.
        server.addFault({method, QStringLiteral("/api/v1/") + path, status, body,
                         body.isEmpty() ? QByteArray() : QByteArrayLiteral("application/json"), 0,
                         1});
    }

    // Solved lessons on the three days up to today: the stand-in awards "first_lesson" and
    // "streak" at level 1.
    void earnTwoBadges() {
        // Three entries for lessons 12, 11 and 10, completed two days ago, a day ago and now by
        // the fixed clock, written as UTC server strings.
        QJsonArray entries;
        for (int daysAgo = 2; daysAgo >= 0; --daysAgo)
            entries.append(QJsonObject{
                {"lessonId", 10 + daysAgo},
                {"tutorialVersion", 1},
                {"tries", 1},
                {"completedAt",
                 Date::serverString(clock->now() - std::chrono::days(daysAgo), QTimeZone::utc())}});
        auto outcome = Outcome::make();
        service().performRequest(
            APIBaseService::Method::POST, QStringLiteral("tutorials/127/progress"),
            QJsonObject{{"progress", entries}}, {}, outcome->success(), outcome->failure());
        test::waitForAll({outcome});
        ASSERT_FALSE(outcome->error);
        // The server must hold exactly two unconfirmed achievements for this account before the
        // calling test goes on.
        ASSERT_EQ(server.pendingAchievements(sub).size(), 2);
    }

    // Bodies of every confirm request in the order sent, whatever the answer was, so refused
    // confirmations count too.
    QList<QJsonObject> confirmations() const {
        QList<QJsonObject> bodies;
        for (const auto& request : server.requests()) {
            if (request.path == u"/api/v1/user/achievements/confirm")
                bodies << QJsonDocument::fromJson(request.body).object();
        }
        return bodies;
    }

    // Each pending badge becomes "identifier_level"; a badge with no identifier gives "_" followed
    // by its level.
    static QStringList pendingKeys() {
        QStringList keys;
        for (const auto& badge : User::shared()->pendingBadges())
            keys << badge->identifier().value_or(QString()) + u'_' +
                        QString::number(badge->level());
        return keys;
    }

    QString sub;
};

// Badges keep the server's order and titles, none is completed, and the request is a GET carrying
// the current identity token as a bearer token.
TEST_F(AchievementsServiceTest, BadgesComeInAnswerOrderWithTheServersTexts) {
    const auto badges = fetchBadges();
    ASSERT_TRUE(badges);
    QStringList seen;
    for (const auto& badge : *badges)
        seen << *badge->identifier() + u' ' + *badge->title() + u' ' +
                    (badge->isCompleted() ? u'+' : u'-');
    EXPECT_EQ(seen, (QStringList{"first_lesson First steps -", "streak On a roll -",
                                 "chapter Chapter closed -"}));
    EXPECT_EQ(server.requests().constLast().method, u"GET");
    EXPECT_EQ(server.requests().constLast().header("authorization"),
              QStringLiteral("Bearer ") + *AccessToken::shared().tokenString());
}

TEST_F(AchievementsServiceTest, ABadgeAnswerOfAnotherShapeIsAnEmptyListAndAnErrorAFailure) {
    // The shapes are a list with one non-object element, an object where a list belongs, no
    // "achievements" key, a top-level array and an empty body. Each yields an empty list through
    // success, so the mixed list is dropped whole rather than filtered.
    for (const QByteArray& body :
         {QByteArray(R"({"achievements": [{"id": "streak"}, 5]})"),
          QByteArray(R"({"achievements": {"id": "streak"}})"), QByteArray(R"({})"),
          QByteArray(R"([{"id": "streak"}])"), QByteArray()}) {
        SCOPED_TRACE(body.toStdString());
        answerWith("GET", "user/achievements", body);
        const auto badges = fetchBadges();
        ASSERT_TRUE(badges);
        EXPECT_TRUE(badges->isEmpty());
    }
    // Only an error status reaches the failure callback.
    answerWith("GET", "user/achievements", R"({"code": "oops"})", 500);
    EXPECT_FALSE(fetchBadges());
}

struct ZoneCase {
    const char* zone;
    const char* from;
    const char* to;
};

// "to" is the current instant in the zone's offset with its milliseconds kept, and "from" is local
// midnight six days earlier; for example 09:00:00.250 UTC is 14:30:00.250 at +05:30 and
// 04:00:00.250 at -05:00.
TEST_F(AchievementsServiceTest, TheActivityWindowIsTodayAndSixDaysBeforeInTheDevicesZone) {
    // 3 March 2026, not a leap year: the window starts on 25 February.
    clock->setNow(Instant(std::chrono::sys_days(std::chrono::year(2026) / 3 / 3) +
                          std::chrono::hours(9) + std::chrono::milliseconds(250)));
    sub = signIn(3600, QStringLiteral("zones@example.com"));
    const ZoneCase cases[] = {
        {"Asia/Kolkata", "2026-02-25T00:00:00.000+05:30", "2026-03-03T14:30:00.250+05:30"},
        {"America/New_York", "2026-02-25T00:00:00.000-05:00", "2026-03-03T04:00:00.250-05:00"},
        {"UTC", "2026-02-25T00:00:00.000Z", "2026-03-03T09:00:00.250Z"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.zone);
        // The clock's zone is what the service treats as the device's zone; the instant stays the
        // same across the cases.
        clock->setTimeZone(QTimeZone(QByteArray(c.zone)));
        // Cleared so that the first request is this case's activity query.
        server.clearRequests();
        const auto answer = fetchStreaks();
        ASSERT_TRUE(answer);

        // The query is form-decoded: a "+" sent bare would arrive as a space.
        const auto request = server.requests().constFirst();
        EXPECT_EQ(request.path, u"/api/v1/user/activity");
        EXPECT_EQ(request.query.value("from"), QString::fromLatin1(c.from));
        EXPECT_EQ(request.query.value("to"), QString::fromLatin1(c.to));

        // Seven days, today and the six before it, and the first day starts where "from" does.
        ASSERT_EQ(answer->days.size(), 7);
        EXPECT_EQ(answer->days.constFirst().date(), Date::fromIso8601(QString::fromLatin1(c.from)));
        ASSERT_TRUE(answer->active && answer->longest);
        EXPECT_EQ(answer->active->type(), StreakType::active);
        EXPECT_EQ(answer->longest->type(), StreakType::longest);
        EXPECT_EQ(answer->active->length(), 0); // nothing learnt: a length of 0, not none
    }
}

TEST_F(AchievementsServiceTest, TheWindowStartsAtTheFirstMomentOfADayThatSkipsMidnight) {
    // Chile moves its clocks from 00:00 to 01:00 on 6 September 2026.
    clock->setNow(
        Instant(std::chrono::sys_days(std::chrono::year(2026) / 9 / 12) + std::chrono::hours(15)));
    // Six days back lands on the changeover day, which has no 00:00, so "from" is its first
    // instant: 01:00 local at the new -03:00 offset.
    clock->setTimeZone(QTimeZone("America/Santiago"));
    sub = signIn(3600, QStringLiteral("chile@example.com"));
    ASSERT_TRUE(fetchStreaks());
    EXPECT_EQ(server.requests().constLast().query.value("from"), u"2026-09-06T01:00:00.000-03:00");
}

TEST_F(AchievementsServiceTest, DaysAreSortedEarliestFirstWithUndatedDaysLast) {
    // The days arrive out of order and one has no date; "longestStreak" is a number rather than an
    // object.
    answerWith("GET", "user/activity", R"({
        "activeStreak": {"start": "2026-02-27T00:00:00.000Z", "length": 3},
        "longestStreak": 5,
        "activity": [
            {"date": "2026-03-01T00:00:00.000Z", "lessonCount": 3, "goal": 2},
            {"lessonCount": 9},
            {"date": "2026-02-28T00:00:00.000Z", "lessonCount": 2},
            {"date": "2026-02-27T00:00:00.000Z", "lessonCount": 1}
        ]})");
    const auto answer = fetchStreaks();
    ASSERT_TRUE(answer);
    QList<qint64> counts;
    for (const DayActivity& day : answer->days)
        counts << day.lessonCount();
    // Dated days are ordered earliest first (1, 2, 3), and the undated one with 9 lessons goes
    // last.
    EXPECT_EQ(counts, (QList<qint64>{1, 2, 3, 9}));
    ASSERT_TRUE(answer->active);
    EXPECT_EQ(answer->active->length(), 3);
    EXPECT_EQ(answer->active->type(), StreakType::active);
    // A longest streak given as a bare number is not read as a streak.
    EXPECT_FALSE(answer->longest);
}

TEST_F(AchievementsServiceTest, AStreakAnswerOfAnotherShapeStillSucceedsEmpty) {
    // The shapes are a list with one non-object element, an object where the list belongs, a
    // top-level array and an empty body. All of them succeed with no streaks and no days, so one
    // bad element empties the whole list.
    for (const QByteArray& body :
         {QByteArray(R"({"activity": [{"date": "2026-03-01T00:00:00.000Z"}, "x"]})"),
          QByteArray(R"({"activity": {"date": "2026-03-01T00:00:00.000Z"}})"),
          QByteArray(R"(["activeStreak"])"), QByteArray()}) {
        SCOPED_TRACE(body.toStdString());
        answerWith("GET", "user/activity", body);
        const auto answer = fetchStreaks();
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->active);
        EXPECT_FALSE(answer->longest);
        EXPECT_TRUE(answer->days.isEmpty());
    }
    // A 503 with no body is the only failure here.
    answerWith("GET", "user/activity", {}, 503);
    EXPECT_FALSE(fetchStreaks());
}

TEST_F(AchievementsServiceTest, TheGoalIsWhatTheServerHoldsOrWhatWasSentSuccessfully) {
    // A local goal of 7 is set first, so the fetch shows that it is kept when the server holds
    // none.
    User::shared()->setGoal(7);
    auto fetched = Outcome::make();
    service().fetchGoalWithSuccess(fetched->done(), fetched->failure());
    test::waitForAll({fetched});
    EXPECT_FALSE(fetched->error);
    EXPECT_EQ(User::shared()->goal(), 7); // the stand-in holds no goal yet: null

    // A successful update sends only dailyLessonsGoal in a PATCH and then sets the local goal.
    auto updated = Outcome::make();
    service().updateGoal(10, updated->done(), updated->failure());
    test::waitForAll({updated});
    EXPECT_FALSE(updated->error);
    EXPECT_EQ(server.dailyLessonsGoal(sub), 10);
    EXPECT_EQ(User::shared()->goal(), 10);
    const auto patch = server.requests().constLast();
    EXPECT_EQ(patch.method, u"PATCH");
    EXPECT_EQ(patch.path, u"/api/v1/user/settings");
    EXPECT_EQ(QJsonDocument::fromJson(patch.body).object(),
              (QJsonObject{{"dailyLessonsGoal", 10}}));

    // Changed on the server directly, so the next fetch has to read it back.
    server.setDailyLessonsGoal(sub, 15);
    fetched = Outcome::make();
    service().fetchGoalWithSuccess(fetched->done(), fetched->failure());
    test::waitForAll({fetched});
    EXPECT_EQ(User::shared()->goal(), 15);

    // A refused update reports failure and leaves the local goal at 15.
    answerWith("PATCH", "user/settings", R"({"code": "invalid_body"})", 400);
    updated = Outcome::make();
    service().updateGoal(20, updated->done(), updated->failure());
    test::waitForAll({updated});
    EXPECT_TRUE(updated->error);
    EXPECT_EQ(User::shared()->goal(), 15);

    // The answer of an update is not read: an empty one still sets the goal.
    answerWith("PATCH", "user/settings", {});
    updated = Outcome::make();
    service().updateGoal(5, updated->done(), updated->failure());
    test::waitForAll({updated});
    EXPECT_FALSE(updated->error);
    EXPECT_EQ(User::shared()->goal(), 5);
}

// Refused confirmations leave both achievements on the server, so each fetchNext receives them
// again and sends two more confirmations, yet each is held locally as pending only once.
TEST_F(AchievementsServiceTest, NewBadgesArePendingOnceAndEachIsConfirmedInAnswerOrder) {
    earnTwoBadges();
    // The backend refuses confirmations for a while, so it sends the same badges again.
    server.addFault({"POST", "/api/v1/user/achievements/confirm", 500, R"({"code": "down"})"});
    EXPECT_FALSE(fetchNext()->error);
    // Confirmations may still be on their way when fetchNext reports done, hence the wait on the
    // request log.
    EXPECT_TRUE(test::waitUntil([&] { return confirmations().size() == 2; }));
    EXPECT_FALSE(fetchNext()->error);
    EXPECT_TRUE(test::waitUntil([&] { return confirmations().size() == 4; }));
    EXPECT_EQ(pendingKeys(), (QStringList{"first_lesson_1", "streak_1"}));
    EXPECT_EQ(server.pendingAchievements(sub).size(), 2);

    server.clearFaults();
    EXPECT_FALSE(fetchNext()->error);
    EXPECT_TRUE(test::waitUntil([&] { return server.pendingAchievements(sub).isEmpty(); }));
    const QJsonObject first{{"achievementId", "first_lesson"}, {"level", 1}};
    const QJsonObject second{{"achievementId", "streak"}, {"level", 1}};
    // Three rounds, each confirming in answer order: first_lesson, then streak.
    EXPECT_EQ(confirmations(), (QList<QJsonObject>{first, second, first, second, first, second}));
    EXPECT_EQ(pendingKeys(), (QStringList{"first_lesson_1", "streak_1"}));

    // Removing the user's info also clears the pending badges.
    User::shared()->removeInfo();
    EXPECT_TRUE(User::shared()->pendingBadges().isEmpty());
}

TEST_F(AchievementsServiceTest, NextAchievementsOfAnotherShapeStoreAndConfirmNothing) {
    // The shapes are a list with a non-object element, an object where the list belongs and an
    // empty body; each one succeeds.
    for (const QByteArray& body :
         {QByteArray(R"({"achievements": [{"id": "streak", "level": 1}, 3]})"),
          QByteArray(R"({"achievements": {"id": "streak", "level": 1}})"), QByteArray()}) {
        SCOPED_TRACE(body.toStdString());
        answerWith("GET", "user/achievements/next", body);
        EXPECT_FALSE(fetchNext()->error);
    }
    answerWith("GET", "user/achievements/next", {}, 500);
    EXPECT_TRUE(fetchNext()->error);
    // Neither the odd shapes nor the error stored a pending badge or sent a confirmation.
    EXPECT_TRUE(User::shared()->pendingBadges().isEmpty());
    EXPECT_TRUE(confirmations().isEmpty());
}

TEST_F(AchievementsServiceTest, AConfirmationReportsTheBackendsAnswer) {
    // Confirming one of the two achievements leaves one unconfirmed on the server.
    earnTwoBadges();
    Badge earned(QJsonObject{{"id", "streak"}, {"level", 1}});
    auto confirmed = Outcome::make();
    service().confirmReceivedAchievement(earned, confirmed->done(), confirmed->failure());
    test::waitForAll({confirmed});
    EXPECT_FALSE(confirmed->error);
    EXPECT_EQ(server.pendingAchievements(sub).size(), 1);

    // Without an identifier the badge goes without "achievementId", which the backend refuses.
    earned.setIdentifier(std::nullopt);
    confirmed = Outcome::make();
    service().confirmReceivedAchievement(earned, confirmed->done(), confirmed->failure());
    test::waitForAll({confirmed});
    ASSERT_TRUE(confirmed->error);
    // The 400 reaches the failure callback with its status code.
    EXPECT_EQ(confirmed->error->statusCode(), 400);
    EXPECT_EQ(confirmations().constLast(), (QJsonObject{{"level", 1}}));
}

} // namespace
