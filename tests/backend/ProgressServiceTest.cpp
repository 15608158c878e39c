/*
 * Drives ProgressService against the backend. It covers syncing unsynced lesson records with one
 * POST per course, restoring a course's records with a GET, what each kind of logout keeps, how
 * stored records follow the learner across sign-ins, and how long waitForSyncInFlight waits. The
 * fixture signs a learner in, builds the shared service so it observes login and logout, and
 * collects every tutorial announced by the tutorial-progress notification. Helpers build finished
 * attempts, read records back by row and lesson, and inspect the JSON bodies the server received.
 */
#include "StandInTest.h"

#include "core/catalogue/ProgressService.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/Date.h"
#include "core/platform/NotificationCenter.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

using namespace quillo;
using namespace std::chrono_literals;

namespace {

const QString progressPath127 = QStringLiteral("/api/v1/tutorials/127/progress");
const QString progressPath9 = QStringLiteral("/api/v1/tutorials/9/progress");

// Unsynced records come first, then synced ones; callers needing an order-free view sort by row.
QList<LessonProgress> allRecords() {
    return LessonProgress::unsyncedProgresses() + LessonProgress::syncedProgresses();
}

// Sorted so lists taken at different times compare equal regardless of storage order; each record
// must already have a row id.
QList<qint64> rowIds(const QList<LessonProgress>& records) {
    QList<qint64> ids;
    for (const LessonProgress& record : records)
        ids.append(*record.rowId());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Keeps the records' order, so expectations on it follow allRecords' order.
QList<qint64> lessonIds(const QList<LessonProgress>& records) {
    QList<qint64> ids;
    for (const LessonProgress& record : records)
        ids.append(record.lessonId());
    return ids;
}

class ProgressServiceTest : public test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        // sub is the signed-in learner's identifier, used to look up what the server stored for
        // them.
        sub = signIn(3600);
        // Version 3 matches the version attempt() writes into each record.
        course->setTutorialVersion(3);
        ProgressService::shared(); // follows login and logout from now on
        // Each announced tutorial is appended, so tests count restores by the list's size and
        // compare its entries with course.
        fetchedObserver = NotificationCenter::defaultCenter().addObserver(
            NotificationsConstants::tutorialProgress(), [this](const Notification& notification) {
                fetchedNotifications.append(
                    std::any_cast<std::shared_ptr<LMRTutorial>>(notification.object));
            });
    }

    static ProgressService& service() { return ProgressService::shared(); }

    // A finished lesson of the course, started ten minutes before the test's clock.
    LessonProgress attempt(qint64 tutorialId, qint64 lessonId, qint64 tries = 1,
                           bool synced = false) const {
        LessonProgress record;
        record.setTutorialId(tutorialId);
        record.setTutorialVersion(3);
        record.setLessonId(lessonId);
        record.setTries(tries);
        record.setIsSynced(synced);
        record.setStartedAt(startedAt);
        record.setCompletedAt(startedAt + 30s);
        return record;
    }

    // The row of the course's lesson among the records (the only one).
    static qint64 rowIdOf(const QList<LessonProgress>& records, qint64 tutorialId,
                          qint64 lessonId) {
        const auto it = std::find_if(records.cbegin(), records.cend(), [&](const auto& record) {
            return record.tutorialId() == tutorialId && record.lessonId() == lessonId;
        });
        // A missing record fails the test and yields -1, which matches no row.
        EXPECT_NE(it, records.cend());
        return it == records.cend() ? -1 : *it->rowId();
    }

    // Bodies come in the server's request order, so index 0 is the first POST to the path.
    QList<QJsonObject> bodiesSentTo(const QString& path) const {
        QList<QJsonObject> bodies;
        for (const auto& request : server.requests()) {
            if (request.method == u"POST" && request.path == path)
                bodies.append(QJsonDocument::fromJson(request.body).object());
        }
        return bodies;
    }

    static QList<qint64> lessonsOf(const QJsonObject& body) {
        QList<qint64> ids;
        for (const QJsonValue& entry : body.value("progress").toArray())
            ids.append(entry.toObject().value("lessonId").toInteger());
        return ids;
    }

    int requestsTo(const QString& method, const QString& path) const {
        const auto requests = server.requests();
        return int(std::count_if(requests.cbegin(), requests.cend(), [&](const auto& request) {
            return request.method == method && request.path == path;
        }));
    }

    // A 200 fault on the course's GET supplies the fetched entries, wrapped under "progress".
    void answerFetchWith(const QJsonArray& entries) {
        server.addFault({QStringLiteral("GET"), progressPath127, 200,
                         QJsonDocument(QJsonObject{{"progress", entries}}).toJson()});
    }

    // Restores the course and waits for its log line.
    void restore(const QString& expectedLine) {
        // Counting matching lines beforehand lets a repeated restore wait for its own line rather
        // than an earlier identical one.
        const qsizetype before = breadcrumbsContaining(expectedLine).size();
        service().restoreProgressForTutorial(course);
        EXPECT_TRUE(
            test::waitUntil([&] { return breadcrumbsContaining(expectedLine).size() > before; }));
        test::roundTripTo(server);
    }

    QString sub;
    // Fixed from the test clock at construction, so every attempt shares the same dates and equal
    // records compare equal.
    const Instant startedAt = clock->now() - 10min;
    const std::shared_ptr<LMRTutorial> course =
        std::make_shared<LMRTutorial>(QJsonObject{{"id", 127}, {"title", "Swift"}});
    QList<std::shared_ptr<LMRTutorial>> fetchedNotifications;
    NotificationCenter::Observer fetchedObserver;
};

TEST_F(ProgressServiceTest, SyncSendsOneRequestPerCourseAndAFailureLeavesOnlyThatCourseUnsynced) {
    // Only course 9's POST fails. Of the four records, 127/4 is already synced and is not sent;
    // 127/1 and 127/3 go in one body and 9/2 in another.
    server.addFault({QStringLiteral("POST"), progressPath9, 500, R"({"code": "down"})"});
    service().addProgresses(
        {attempt(127, 1), attempt(9, 2), attempt(127, 3, 0), attempt(127, 4, 1, true)});

    service().syncProgress();
    ASSERT_TRUE(test::waitUntil([] { return LessonProgress::unsyncedProgresses().size() == 1; }));
    ASSERT_TRUE(test::waitUntil([] {
        return !breadcrumbsContaining(QStringLiteral("Failed to send progress for tutorial 9"))
                    .isEmpty();
    }));

    const QList<QJsonObject> sent127 = bodiesSentTo(progressPath127);
    ASSERT_EQ(sent127.size(), 1);
    EXPECT_EQ(lessonsOf(sent127[0]), (QList<qint64>{1, 3}));
    EXPECT_EQ(sent127[0].keys(), QStringList{"progress"});
    // Each entry sent is the record's dictionaryRepresentation, here the tries-0 attempt at index
    // 1.
    EXPECT_EQ(sent127[0].value("progress")[1].toObject(),
              attempt(127, 3, 0).dictionaryRepresentation());
    EXPECT_EQ(server.progress(sub, 127).size(), 2);
    EXPECT_EQ(lessonsOf(bodiesSentTo(progressPath9).value(0)), QList<qint64>{2});
    EXPECT_EQ(lessonIds(LessonProgress::unsyncedProgresses()), QList<qint64>{2});
    EXPECT_TRUE(breadcrumbsContaining(QStringLiteral("tutorial 127")).isEmpty());
    // The failed challenge was sent, but it is not a solved lesson.
    EXPECT_EQ(service().numberOfSolvedLessons(), 3);

    // The failure released course 9's record: the next sync sends it, and only it.
    server.clearFaults();
    server.clearRequests();
    service().syncProgress();
    ASSERT_TRUE(test::waitUntil([] { return LessonProgress::unsyncedProgresses().isEmpty(); }));
    // Only the released record remains unsynced, so the second sync makes a single request, to
    // course 9.
    EXPECT_EQ(requestPaths(), QStringList{progressPath9});
    EXPECT_EQ(server.progress(sub, 9).size(), 1);
}

TEST_F(ProgressServiceTest, SyncWithNothingUnsyncedSendsNothing) {
    // The first call runs on an empty store; the second has only synced records.
    service().syncProgress();
    service().addProgresses({attempt(127, 1, 1, true), attempt(9, 1, 2, true)});
    service().syncProgress();
    test::roundTripTo(server);
    EXPECT_TRUE(server.requests().isEmpty());
    // Not even a log line mentioning progress is written.
    EXPECT_TRUE(BreadcrumbLog::shared().recentLines().filter(u"progress").isEmpty());
}

TEST_F(ProgressServiceTest, AnOverlappingSyncLeavesRecordsInFlightToTheFirst) {
    // The first answer takes a while; the records of its request are in flight meanwhile.
    server.addFault({QStringLiteral("POST"), progressPath127, 0, {}, "application/json", 300, 1});
    service().addProgress(attempt(127, 1));
    service().syncProgress();
    ASSERT_TRUE(test::waitUntil([&] { return requestsTo("POST", progressPath127) == 1; }));

    service().addProgress(attempt(127, 2));
    // Lesson 1 is still waiting for its answer, so this sync must send only lesson 2; the server's
    // two stored entries show neither was sent twice.
    service().syncProgress();
    ASSERT_TRUE(test::waitUntil([] { return LessonProgress::unsyncedProgresses().isEmpty(); }));

    const QList<QJsonObject> bodies = bodiesSentTo(progressPath127);
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(lessonsOf(bodies[0]), QList<qint64>{1});
    EXPECT_EQ(lessonsOf(bodies[1]), QList<qint64>{2});
    EXPECT_EQ(server.progress(sub, 127).size(), 2);

    // Nothing is left unsynced, so a third sync sends no request.
    service().syncProgress();
    test::roundTripTo(server);
    EXPECT_EQ(requestsTo("POST", progressPath127), 2);
}

TEST_F(ProgressServiceTest, ARecordDeletedByALogoutWhileItsSyncIsUnderWayIsPassedOver) {
    server.addFault({QStringLiteral("POST"), progressPath127, 0, {}, "application/json", 200, 1});
    service().addProgress(attempt(127, 1));
    service().syncProgress();
    ASSERT_TRUE(test::waitUntil([&] { return requestsTo("POST", progressPath127) == 1; }));

    // A learner-confirmed logout deletes every record, including the one whose sync is waiting for
    // its answer.
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout(),
                                             LogoutReason::learnerConfirmed);
    EXPECT_TRUE(allRecords().isEmpty());
    // The same lesson finished again after the logout is a new record the backend has not seen.
    service().addProgress(attempt(127, 1));
    // When the delayed answer arrives it must not mark the new lesson-1 record as synced, since
    // that record was never sent, and no log line mentioning Realm may appear.
    EXPECT_TRUE(service().waitForSyncInFlight(5s));

    EXPECT_EQ(server.progress(sub, 127).size(), 1);
    ASSERT_EQ(allRecords().size(), 1);
    EXPECT_FALSE(allRecords()[0].isSynced());
    EXPECT_TRUE(breadcrumbsContaining(QStringLiteral("Realm")).isEmpty());
}

TEST_F(ProgressServiceTest, RestoreReplacesSyncedRecordsEqualToFetchedOnesAndKeepsTheRest) {
    // Six stored records: synced 127/1, 127/2 starting 250 µs past the millisecond, 127/3 without
    // dates, an unsynced copy of 127/1, synced 127/4 and synced 9/1.
    LessonProgress belowMillisecond = attempt(127, 2, 1, true);
    belowMillisecond.setStartedAt(startedAt + 250us);
    LessonProgress withoutDates = attempt(127, 3, 1, true);
    withoutDates.setStartedAt(std::nullopt);
    withoutDates.setCompletedAt(std::nullopt);
    service().addProgresses({attempt(127, 1, 1, true), belowMillisecond, withoutDates,
                             attempt(127, 1), attempt(127, 4, 1, true), attempt(9, 1, 1, true)});
    const QList<LessonProgress> synced = LessonProgress::syncedProgresses();
    const qint64 equalId = rowIdOf(synced, 127, 1);
    const qint64 belowMillisecondId = rowIdOf(synced, 127, 2);
    const qint64 withoutDatesId = rowIdOf(synced, 127, 3);
    QList<qint64> kept = rowIds(allRecords());
    kept.removeAll(equalId);
    kept.removeAll(withoutDatesId);
    ASSERT_EQ(kept.size(), 4); // the unsynced copy, below a millisecond, lesson 4 and course 9

    // What the backend keeps: server date texts (milliseconds), no "isSynced", another course.
    QJsonObject withoutDatesEntry = attempt(127, 3).dictionaryRepresentation();
    withoutDatesEntry.remove("startedAt");
    withoutDatesEntry.remove("completedAt");
    // Though this entry names course 9, the records added from it carry 127, the course being
    // restored, and with no dates it equals the stored 127/3.
    withoutDatesEntry.insert("tutorialId", 9);
    // The 127/2 entry loses its sub-millisecond part in the date text, so it no longer equals the
    // stored 127/2, which is kept beside the fetched one.
    answerFetchWith({attempt(127, 1).dictionaryRepresentation(),
                     belowMillisecond.dictionaryRepresentation(), withoutDatesEntry});

    // Round 1 replaces synced 127/1 and 127/3 and adds three records, so 6 − 2 + 3 = 7. Round 2
    // finds the three added records equal to the fetch and replaces them, so the count stays 7 and
    // the four kept rows survive both rounds.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        restore(QStringLiteral("Successfully restored progress for tutorial 127"));
        const QList<LessonProgress> records = allRecords();
        ASSERT_EQ(records.size(), 7);
        QList<LessonProgress> added = records;
        added.removeIf(
            [&](const LessonProgress& record) { return kept.contains(*record.rowId()); });
        // Exactly the three fetched records replace the two equal ones: nothing doubles up.
        EXPECT_EQ(lessonIds(added), (QList<qint64>{1, 2, 3}));
        for (const LessonProgress& record : added) {
            EXPECT_EQ(record.tutorialId(), 127);
            EXPECT_TRUE(record.isSynced());
        }
        EXPECT_TRUE(std::none_of(records.cbegin(), records.cend(), [&](const auto& record) {
            return *record.rowId() == equalId || *record.rowId() == withoutDatesId;
        }));
        EXPECT_TRUE(rowIds(records).contains(belowMillisecondId));
        EXPECT_EQ(fetchedNotifications.size(), round);
        EXPECT_EQ(fetchedNotifications.constLast(), course);
    }
    // Six course-127 records cover lessons 1 to 4 and the expected count is 4; only the unsynced
    // 127/1 is left to send.
    EXPECT_EQ(LessonProgress::unsyncedProgresses().size(), 1);
    EXPECT_EQ(service().numberOfLessonProgressForTutorial(*course), 4);
}

TEST_F(ProgressServiceTest, ARestoreThatFetchesNothingChangesNothingAndStillAnnouncesIt) {
    service().addProgresses({attempt(127, 1, 1, true), attempt(127, 2)});
    const QList<qint64> before = rowIds(allRecords());

    // With no fault set for the GET, the restore still succeeds and posts the notification once.
    restore(QStringLiteral("Successfully restored progress for tutorial 127"));

    // Restore sends only the GET; the unsynced 127/2 is not synced as a side effect.
    EXPECT_EQ(requestPaths(), QStringList{progressPath127});
    EXPECT_EQ(rowIds(allRecords()), before);
    EXPECT_EQ(fetchedNotifications, QList<std::shared_ptr<LMRTutorial>>{course});
}

TEST_F(ProgressServiceTest, AFailedRestoreIsLoggedAndChangesNothing) {
    server.addFault({QStringLiteral("GET"), progressPath127, 500, R"({"code": "down"})"});
    service().addProgress(attempt(127, 1, 1, true));
    const QList<qint64> before = rowIds(allRecords());

    // The failure is logged, and neither a notification nor a success line follows.
    restore(QStringLiteral("Failed to restore progress for tutorial 127"));

    EXPECT_EQ(rowIds(allRecords()), before);
    EXPECT_TRUE(fetchedNotifications.isEmpty());
    EXPECT_TRUE(breadcrumbsContaining(QStringLiteral("Successfully")).isEmpty());
}

TEST_F(ProgressServiceTest, ARestoreAnsweredAfterALogoutStoresNothing) {
    // The answer carries one record and is delayed 200 ms, long enough for the logout below to
    // land first.
    server.addFault(
        {QStringLiteral("GET"), progressPath127, 200,
         QJsonDocument(
             QJsonObject{{"progress", QJsonArray{attempt(127, 1).dictionaryRepresentation()}}})
             .toJson(),
         "application/json", 200});
    service().restoreProgressForTutorial(course);
    ASSERT_TRUE(test::waitUntil([&] { return !server.requests().isEmpty(); }));

    // The tokens are removed before the logout is posted, so the late answer arrives with no one
    // signed in and must be logged as a failed restore.
    AccessToken::shared().removeInfo();
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout());

    EXPECT_TRUE(test::waitUntil([] {
        return !breadcrumbsContaining(QStringLiteral("Failed to restore progress for tutorial 127"))
                    .isEmpty();
    }));
    EXPECT_TRUE(allRecords().isEmpty());
    EXPECT_TRUE(fetchedNotifications.isEmpty());
}

TEST_F(ProgressServiceTest, LoginSyncsAndRestoresTheOwnCourseOnlyWithAnIdentityToken) {
    // Each round starts from a fresh backend, an empty store and a new learner. With a refresh
    // token only, login syncs but does not restore; with an identity token as well, it also
    // restores.
    for (const bool withToken : {true, false}) {
        SCOPED_TRACE(withToken);
        resetBackend();
        service().removeAllProgress();
        server.clearRequests();
        fetchedNotifications.clear();
        const QString email =
            withToken ? QStringLiteral("a@example.com") : QStringLiteral("b@example.com");
        const QString learner = server.createAccount(email, QStringLiteral("secret"));
        AccessToken::shared().setRefreshTokenString(server.issueTokens(learner).refreshToken);
        if (withToken)
            AccessToken::shared().setTokenString(
                server.issueIdentityToken(learner, email, nowSeconds() + 3600));
        service().addProgress(attempt(127, 1));

        NotificationCenter::defaultCenter().post(NotificationsConstants::login());
        ASSERT_TRUE(test::waitUntil([] { return LessonProgress::unsyncedProgresses().isEmpty(); }));
        if (withToken) {
            ASSERT_TRUE(test::waitUntil([&] { return fetchedNotifications.size() == 1; }));
        }
        test::roundTripTo(server);

        EXPECT_EQ(server.progress(learner, 127).size(), 1);
        EXPECT_EQ(requestsTo("GET", progressPath127), withToken ? 1 : 0);
        // The shipped catalogue's only favourite is the application's own course.
        const auto requests = server.requests();
        EXPECT_EQ(std::count_if(requests.cbegin(), requests.cend(),
                                [](const auto& request) { return request.method == u"GET"; }),
                  withToken ? 1 : 0);
    }
}

// ---- Logouts nobody asked for ----

TEST_F(ProgressServiceTest, EachLogoutKeepsWhatItsReasonSays) {
    // A learner-confirmed logout deletes everything; a lost sign-in and a logout without a reason
    // delete the synced 127/2 and keep the unsynced 127/1 and 9/3.
    struct Case {
        const char* name;
        std::any reason;
        QList<qint64> kept;
    };
    const Case cases[] = {
        {"confirmed by the learner", LogoutReason::learnerConfirmed, {}},
        {"sign-in lost", LogoutReason::signInLost, {1, 3}},
        // A poster that gives no reason loses nothing that was not sent.
        {"no reason given", std::any(), {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service().removeAllProgress();
        service().addProgresses({attempt(127, 1), attempt(127, 2, 1, true), attempt(9, 3)});

        // std::any() posts the notification with an empty object.
        NotificationCenter::defaultCenter().post(NotificationsConstants::logout(), c.reason);

        EXPECT_EQ(lessonIds(allRecords()), c.kept);
        EXPECT_EQ(LessonProgress::syncedProgresses().size(), 0);
    }
}

TEST_F(ProgressServiceTest, ASyncTheRestartedBackendRefusesEndsTheSignInAndKeepsTheRecords) {
    service().addProgresses({attempt(127, 1), attempt(127, 2, 1, true)});
    QList<LogoutReason> logouts;
    // Records each logout's reason so the test can check it was signInLost.
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::logout(), [&](const Notification& posted) {
            logouts.append(NotificationsConstants::logoutReason(posted));
        });
    // An empty hook keeps any alert from being presented; it is reset before any assertion can
    // return early.
    AlertPresenter::setHook([](const Alert&) {});
    // The backend forgot the learner's tokens and the identity service their refresh token.
    server.revokeIdentityTokens();
    // With identity tokens revoked and refreshing failing, the one POST is refused and cannot be
    // retried after a refresh.
    server.setRefreshFails(true);

    service().syncProgress();
    const bool loggedOut = test::waitUntil([&] { return !logouts.isEmpty(); });
    AlertPresenter::setHook(nullptr);
    ASSERT_TRUE(loggedOut);
    EXPECT_EQ(logouts, QList<LogoutReason>{LogoutReason::signInLost});
    EXPECT_EQ(requestsTo("POST", progressPath127), 1);
    // The refused record stays unsynced and nothing reaches the server's store.
    EXPECT_EQ(lessonIds(LessonProgress::unsyncedProgresses()), QList<qint64>{1});
    EXPECT_TRUE(server.progress(sub, 127).isEmpty());
}

TEST_F(ProgressServiceTest, UnsyncedRecordsKeptAtALostSignInReachTheSameLearnerAtTheNextSignIn) {
    service().addProgresses({attempt(127, 1), attempt(9, 2), attempt(127, 4, 1, true)});
    const QList<LessonProgress> stored = allRecords();
    // Every record was stamped with the signed-in learner's identifier when it was added.
    ASSERT_TRUE(std::all_of(stored.cbegin(), stored.cend(),
                            [&](const auto& record) { return record.userId() == sub; }));

    // The next start finds no stored sign-in: the tokens and the learner are gone.
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout(),
                                             LogoutReason::signInLost);
    // Resetting the backend and asking for the shared service again shows that the kept records, 1
    // and 2, outlive the restart, while the synced 127/4 is gone.
    resetBackend();
    ProgressService::shared();
    EXPECT_EQ(lessonIds(allRecords()), (QList<qint64>{1, 2}));

    // The same learner signs in again.
    AccessToken::shared().setRefreshTokenString(server.issueTokens(sub).refreshToken);
    AccessToken::shared().setTokenString(
        server.issueIdentityToken(sub, QStringLiteral("ada@example.com"), nowSeconds() + 3600));
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());

    ASSERT_TRUE(test::waitUntil([] { return LessonProgress::unsyncedProgresses().isEmpty(); }));
    // Both kept records go out, one body per course, under the same learner.
    EXPECT_EQ(lessonsOf(bodiesSentTo(progressPath127).value(0)), QList<qint64>{1});
    EXPECT_EQ(lessonsOf(bodiesSentTo(progressPath9).value(0)), QList<qint64>{2});
    EXPECT_EQ(server.progress(sub, 127).size(), 1);
    EXPECT_EQ(server.progress(sub, 9).size(), 1);
}

TEST_F(ProgressServiceTest, AnotherLearnersSignInRemovesThemBeforeAnythingIsSent) {
    service().addProgress(attempt(127, 1));
    // Finished while no learner was known (stored by an older version): it goes with whoever
    // signs in, as before.
    User::shared()->setIdentifier(std::nullopt);
    service().addProgress(attempt(127, 2));
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout(),
                                             LogoutReason::signInLost);
    resetBackend();
    ProgressService::shared();
    ASSERT_EQ(lessonIds(allRecords()), (QList<qint64>{1, 2}));

    const QString other = signIn(3600, QStringLiteral("bob@example.com"));
    // The other learner's sign-in drops record 1, owned by sub, before anything is synced; record
    // 2, stored with no owner, goes to the other learner.
    NotificationCenter::defaultCenter().post(NotificationsConstants::login());

    ASSERT_TRUE(test::waitUntil([] { return LessonProgress::unsyncedProgresses().isEmpty(); }));
    const QList<QJsonObject> sent = bodiesSentTo(progressPath127);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(lessonsOf(sent[0]), QList<qint64>{2});
    EXPECT_EQ(server.progress(other, 127).size(), 1);
    EXPECT_TRUE(server.progress(sub, 127).isEmpty());
    EXPECT_FALSE(lessonIds(allRecords()).contains(1));
}

// ---- Waiting for a sync on its way ----

TEST_F(ProgressServiceTest, WaitingForTheSyncInFlightEndsWithItsAnswerOrAtTheLimit) {
    struct Case {
        const char* name;
        bool inFlight;
        int answerAfterMs;
        std::chrono::milliseconds limit;
        bool finished;
        // The log of the wait; none when it does not wait.
        QStringList logged;
    };
    // %1 is the limit in milliseconds; the record count is fixed at 1 here.
    const QString waited =
        QStringLiteral("Waiting up to %1 ms for 1 progress records on their way");
    // With nothing in flight the wait returns true at once and logs nothing, so the −50 ms lower
    // bound always holds.
    const Case cases[] = {
        {"nothing on its way", false, 0, 10s, true, {}},
        {"an answer before the limit",
         true,
         300,
         10s,
         true,
         {waited.arg(10000), QStringLiteral("The progress on its way was answered")}},
        {"an answer after the limit",
         true,
         3000,
         300ms,
         false,
         {waited.arg(300), QStringLiteral("The progress on its way was not answered in time: it "
                                          "stays unsynced for the next start")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        service().removeAllProgress();
        // A single delayed fault holds the answer for answerAfterMs, so the sync started here is
        // on its way when the wait begins.
        if (c.inFlight) {
            server.addFault({QStringLiteral("POST"),
                             progressPath127,
                             0,
                             {},
                             "application/json",
                             c.answerAfterMs,
                             1});
            service().addProgress(attempt(127, 1));
            service().syncProgress();
        }
        // Cleared after the sync starts so that only the wait's own log lines are compared.
        BreadcrumbLog::shared().clearRecent();
        QElapsedTimer elapsed;
        elapsed.start();

        EXPECT_EQ(service().waitForSyncInFlight(c.limit), c.finished);

        const QStringList log = BreadcrumbLog::shared().recentLines();
        // The pattern matches both "on its way" and "on their way" lines, in the order they were
        // logged.
        EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("on (its|their) way"))), c.logged);

        EXPECT_EQ(LessonProgress::unsyncedProgresses().isEmpty(), c.finished);
        // A finished wait ends close to the answer's arrival and an unfinished one close to the
        // limit, with 50 ms of slack below and a second above.
        if (c.finished)
            EXPECT_LT(elapsed.elapsed(), c.answerAfterMs + 1000) << "no longer than the answer";
        else
            EXPECT_LT(elapsed.elapsed(), c.limit.count() + 1000) << "no longer than the limit";
        EXPECT_GE(elapsed.elapsed(), c.finished ? c.answerAfterMs - 50 : c.limit.count() - 50);
    }
}

} // namespace
