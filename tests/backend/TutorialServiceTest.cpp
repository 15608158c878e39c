#include "StandInTest.h"

#include "core/catalogue/TutorialService.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Date.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace quillo;
using test::Outcome;

namespace {

// How a progress fetch ended.
struct Fetched {
    // Counts callbacks of either kind, so that fetch can check that exactly one arrived.
    int calls = 0;
    // Filled only by the success callback; stays empty when the fetch fails.
    QList<LessonProgress> records;
    std::optional<HttpError> error;
};

// Fixture whose helpers each run one service call to its end before returning, so that a test
// reads the server's requests and stored records right afterwards.
class TutorialServiceTest : public test::StandInTest {
protected:
    // The base set-up starts the server and empties the backend first; signIn needs that listening
    // server to store this account's tokens.
    void SetUp() override {
        StandInTest::SetUp();
        // 3600 seconds keeps the identity token valid throughout, since the fixed clock never
        // advances.
        sub = signIn(3600);
        // Version 3 is what report and feedback bodies and every fetched record are expected to
        // carry.
        course->setTutorialVersion(3);
        chapter->setTutorial(course);
        lesson->setTutorial(course);
        // A lesson reaches its course either directly or through its chapter; both links are set
        // so that neither path is missing.
        lesson->setChapter(chapter);
    }

    // Starts a progress fetch and waits for its first callback. It then calls roundTripTo on the
    // server before checking the count, so that a duplicate callback would show as calls == 2.
    std::shared_ptr<Fetched> fetch(const LMRTutorial& tutorial) {
        auto fetched = std::make_shared<Fetched>();
        // Both callbacks hold the shared pointer by value, so a callback that runs after fetch has
        // returned still writes into live memory.
        TutorialService::shared().fetchTutorialProgressFor(
            tutorial,
            [fetched](const QList<LessonProgress>& records) {
                ++fetched->calls;
                fetched->records = records;
            },
            [fetched](const HttpError& error) {
                ++fetched->calls;
                fetched->error = error;
            });
        EXPECT_TRUE(test::waitUntil([&] { return fetched->calls > 0; }));
        test::roundTripTo(server);
        EXPECT_EQ(fetched->calls, 1);
        return fetched;
    }

    // Clears earlier faults first, so that inside a loop each case's body is the only answer on
    // the progress path. A status of 200 lets a fault serve a successful but oddly shaped body.
    void answerProgressWith(const QByteArray& body, int status = 200) {
        server.clearFaults();
        server.addFault({QStringLiteral("GET"), QStringLiteral("/api/v1/tutorials/127/progress"),
                         status, body});
    }

    // Static because it touches only the shared service; waitForAll fails the test on no callback
    // or more than one.
    static std::shared_ptr<Outcome> report(const LMRLesson& lesson, const QJsonObject& parameters) {
        auto outcome = Outcome::make();
        TutorialService::shared().reportLesson(lesson, parameters, outcome->done(),
                                               outcome->failure());
        test::waitForAll({outcome});
        return outcome;
    }

    static std::shared_ptr<Outcome> feedback(const LMRChapter& chapter, bool enjoyed,
                                             const QJsonObject& parameters) {
        auto outcome = Outcome::make();
        TutorialService::shared().provideFeedbackFor(chapter, enjoyed, parameters, outcome->done(),
                                                     outcome->failure());
        test::waitForAll({outcome});
        return outcome;
    }

    // Parses the newest request's body; a body that is not a JSON object gives an empty
    // QJsonObject, so the comparison fails instead of crashing.
    QJsonObject lastBody() const {
        return QJsonDocument::fromJson(server.requests().constLast().body).object();
    }

    // The account's subject, used to read what the server stored for this account: progress,
    // reports and feedback.
    QString sub;
    // Identifier 127 is the number every expected path contains.
    const std::shared_ptr<LMRTutorial> course =
        std::make_shared<LMRTutorial>(QJsonObject{{"id", 127}, {"title", "Swift"}});
    const std::shared_ptr<LMRChapter> chapter =
        std::make_shared<LMRChapter>(QJsonObject{{"id", 31}, {"title", "Basics"}});
    const std::shared_ptr<LMRLesson> lesson =
        std::make_shared<LMRLesson>(QJsonObject{{"id", 5012}, {"title", "Variables"}});
};

// No answer holds a list of objects under "progress", so each must end in success with no records
// and no error. One non-object entry drops the whole list, including its valid first entry.
TEST_F(TutorialServiceTest, ProgressAnswersOfAnotherShapeGiveNoRecords) {
    const std::pair<const char*, QByteArray> answers[] = {
        {"empty list", R"({"progress": []})"},
        {"a JSON array", R"([{"lessonId": 1}])"},
        {"no progress entry", R"({"records": [{"lessonId": 1}]})"},
        {"progress is an object", R"({"progress": {"lessonId": 1}})"},
        {"progress holds a non-object", R"({"progress": [{"lessonId": 1}, 2]})"},
        {"no body", ""},
    };
    for (const auto& [name, body] : answers) {
        SCOPED_TRACE(name);
        // Each pass replaces the previous case's fault before fetching.
        answerProgressWith(body);
        const auto fetched = fetch(*course);
        EXPECT_FALSE(fetched->error);
        EXPECT_TRUE(fetched->records.isEmpty());
    }
}

// The first entry names tutorial 5 and version 9, yet both records take 127 and 3 from the asked
// course. The second entry shows the values used when fields are missing: one try, synced true.
// Its lessonId written as the text "8" is read as 8.
TEST_F(TutorialServiceTest, FetchedRecordsTakeTheAskedCoursesIdentifierAndVersion) {
    answerProgressWith(R"({"progress": [
        {"tutorialId": 5, "tutorialVersion": 9, "lessonId": 7, "tries": 2, "isSynced": false,
         "startedAt": "2026-03-01T08:00:00.250Z", "completedAt": "2026-03-01T08:01:00.500Z"},
        {"lessonId": "8"}]})");
    const auto fetched = fetch(*course);
    EXPECT_EQ(server.requests().constLast().path, u"/api/v1/tutorials/127/progress");
    ASSERT_EQ(fetched->records.size(), 2);
    const LessonProgress& first = fetched->records[0];
    EXPECT_EQ(first.tutorialId(), 127);
    EXPECT_EQ(first.tutorialVersion(), 3);
    EXPECT_EQ(first.lessonId(), 7);
    EXPECT_EQ(first.tries(), 2);
    EXPECT_FALSE(first.isSynced());
    // Milliseconds in the timestamp must survive parsing, as the expected value is built from the
    // same text.
    EXPECT_EQ(first.startedAt(), Date::fromIso8601(u"2026-03-01T08:00:00.250Z"));
    EXPECT_FALSE(first.rowId()); // not stored: that is the progress service's task
    const LessonProgress& second = fetched->records[1];
    EXPECT_EQ(second.tutorialId(), 127);
    EXPECT_EQ(second.tutorialVersion(), 3);
    EXPECT_EQ(second.lessonId(), 8);
    EXPECT_EQ(second.tries(), 1);
    EXPECT_TRUE(second.isSynced());
    // The course has a version, so the missing-version line must not be logged.
    EXPECT_TRUE(breadcrumbsContaining(QStringLiteral("does not have a tutorialVersion")).isEmpty());
}

// A record posted with sendProgress is stored by the server under this account and course 127. The
// fetch then returns a record equal to it once tutorialId and the synced flag are added.
TEST_F(TutorialServiceTest, SentProgressComesBackThroughTheFetch) {
    LessonProgress record;
    record.setLessonId(11);
    record.setTutorialVersion(3);
    record.setTries(1);
    // Both times come from the frozen clock, so the record and the server's copy compare exactly.
    record.setStartedAt(clock->now() - std::chrono::minutes(2));
    record.setCompletedAt(clock->now());
    auto sent = Outcome::make();
    // The body wraps the record's dictionary in a "progress" array, the same shape the fetch reads
    // back.
    TutorialService::shared().sendProgress(
        {{"progress", QJsonArray{record.dictionaryRepresentation()}}}, 127, sent->done(),
        sent->failure());
    test::waitForAll({sent});
    ASSERT_FALSE(sent->error);
    EXPECT_EQ(server.requests().constLast().method, u"POST");
    EXPECT_EQ(server.progress(sub, 127).size(), 1);

    const auto fetched = fetch(*course);
    ASSERT_EQ(fetched->records.size(), 1);
    // Set only after the send, to match what the fetch fills in from the asked course and from the
    // server's answer.
    record.setTutorialId(127);
    record.setIsSynced(true);
    EXPECT_TRUE(fetched->records[0].isEqualToProgress(record));
}

// Without a course version, every record gets version 0 even though the answer says 4, and exactly
// one breadcrumb names course 127.
TEST_F(TutorialServiceTest, ACourseWithoutVersionIsLoggedAndItsRecordsGetVersionZero) {
    course->setTutorialVersion(std::nullopt);
    answerProgressWith(R"({"progress": [{"lessonId": 7, "tutorialVersion": 4}]})");
    const auto fetched = fetch(*course);
    ASSERT_EQ(fetched->records.size(), 1);
    EXPECT_EQ(fetched->records[0].tutorialVersion(), 0);
    EXPECT_EQ(breadcrumbsContaining(QStringLiteral("Tutorial 127 does not have a tutorialVersion"))
                  .size(),
              1);
}

// A 500 answer reaches the failure callback as an HTTP status error that keeps the status and the
// "code" from the body.
TEST_F(TutorialServiceTest, AFailedFetchReachesTheCallerUnchanged) {
    answerProgressWith(R"({"code": "boom"})", 500);
    const auto fetched = fetch(*course);
    ASSERT_TRUE(fetched->error);
    EXPECT_EQ(fetched->error->kind(), HttpError::Kind::HttpStatus);
    EXPECT_EQ(fetched->error->statusCode(), 500);
    EXPECT_EQ(fetched->error->serverErrorCode(), u"boom");
}

// The body holds the course version plus both form entries; an empty reportOption stays an entry
// rather than being dropped.
TEST_F(TutorialServiceTest, AReportSendsTheVersionAndTheFormsTwoEntries) {
    const auto outcome = report(*lesson, {{"reportOption", ""}, {"reportText", "Typo in line 2"}});
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(server.requests().constLast().path, u"/api/v1/tutorials/127/lessons/5012/report");
    const QJsonObject expected{
        {"tutorialVersion", 3}, {"reportOption", ""}, {"reportText", "Typo in line 2"}};
    EXPECT_EQ(lastBody(), expected);
    ASSERT_EQ(server.reports(sub).size(), 1);
    EXPECT_EQ(server.reports(sub)[0].targetId, 5012);
}

// The service adds tutorialVersion and enjoy, then copies the parameters. The third case shows
// that a parameter of the same name wins: version 4 and enjoy false replace 3 and true.
TEST_F(TutorialServiceTest, FeedbackSendsTheVersionAndEnjoyFollowedByTheParameters) {
    struct Case {
        const char* name;
        bool enjoyed;
        QJsonObject parameters;
        QJsonObject body;
    };
    const Case cases[] = {
        {"positive answer", true, {}, {{"tutorialVersion", 3}, {"enjoy", true}}},
        {"feedback form",
         false,
         {{"feedbackOption", "too hard"}, {"feedbackText", "Slow down"}, {"enjoy", false}},
         {{"tutorialVersion", 3},
          {"enjoy", false},
          {"feedbackOption", "too hard"},
          {"feedbackText", "Slow down"}}},
        {"a parameter replaces the service's own entry",
         true,
         {{"enjoy", false}, {"tutorialVersion", 4}},
         {{"tutorialVersion", 4}, {"enjoy", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = feedback(*chapter, c.enjoyed, c.parameters);
        EXPECT_FALSE(outcome->error);
        EXPECT_EQ(server.requests().constLast().path,
                  u"/api/v1/tutorials/127/chapters/31/feedback");
        EXPECT_EQ(lastBody(), c.body);
    }
    // Three posts are stored, so feedback for the same chapter adds an entry instead of replacing
    // the last one.
    EXPECT_EQ(server.feedback(sub).size(), 3);
}

// Each case lacks one of these: a course, a course identifier, a course version or the lesson's
// own identifier. Each must fail as NotSent with a message saying nothing was sent, before any
// request leaves.
TEST_F(TutorialServiceTest, AReportOrFeedbackThatCannotNameItsCourseFailsWithoutSending) {
    const auto orphanLesson = std::make_shared<LMRLesson>(QJsonObject{{"id", 1}});
    const auto orphanChapter = std::make_shared<LMRChapter>(QJsonObject{{"id", 2}});
    const auto noId = std::make_shared<LMRTutorial>(QJsonObject{{"title", "No id"}});
    // Given a version so that the missing identifier is the only cause of the failure.
    noId->setTutorialVersion(1);
    const auto noVersion = std::make_shared<LMRTutorial>(QJsonObject{{"id", 8}});
    // The lesson built here is a temporary that lives until report returns, and report waits for
    // its callback.
    const auto lessonOf = [](const std::shared_ptr<LMRTutorial>& tutorial) {
        auto item = std::make_shared<LMRLesson>(QJsonObject{{"id", 1}});
        item->setTutorial(tutorial);
        return item;
    };
    const auto chapterOf = [](const std::shared_ptr<LMRTutorial>& tutorial) {
        auto item = std::make_shared<LMRChapter>(QJsonObject{{"id", 2}});
        item->setTutorial(tutorial);
        return item;
    };
    const auto lessonWithoutId = std::make_shared<LMRLesson>(QJsonObject{{"title", "No id"}});
    lessonWithoutId->setTutorial(course);

    struct Case {
        const char* name;
        std::function<std::shared_ptr<Outcome>()> send;
    };
    const Case cases[] = {
        {"lesson without course", [&] { return report(*orphanLesson, {}); }},
        {"chapter without course", [&] { return feedback(*orphanChapter, true, {}); }},
        {"lesson of a course without identifier", [&] { return report(*lessonOf(noId), {}); }},
        {"chapter of a course without version",
         [&] { return feedback(*chapterOf(noVersion), true, {}); }},
        {"lesson without identifier", [&] { return report(*lessonWithoutId, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = c.send();
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind(), HttpError::Kind::NotSent);
        EXPECT_TRUE(outcome->error->message().contains(u"nothing was sent"));
    }
    // Checked after all cases, so no case may have reached the server.
    EXPECT_TRUE(server.requests().isEmpty());

    // A fetch without course identifier also fails before sending; a course with an identifier but
    // no version still fetches, as the version-zero test shows.
    const auto fetched = fetch(*noId);
    ASSERT_TRUE(fetched->error);
    EXPECT_TRUE(server.requests().isEmpty());
}

// The fault is set on the shorter path ending in /lessons, while the report goes to
// .../lessons/5012/report; the expected 503 shows the fault covers it.
TEST_F(TutorialServiceTest, AFailedReportReachesTheCallerUnchanged) {
    server.addFault({QStringLiteral("POST"), QStringLiteral("/api/v1/tutorials/127/lessons"), 503,
                     R"({"code": "down"})"});
    const auto outcome = report(*lesson, {});
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->statusCode(), 503);
    EXPECT_EQ(outcome->error->serverErrorCode(), u"down");
}

} // namespace
