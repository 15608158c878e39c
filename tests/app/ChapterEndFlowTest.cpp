/*
 * Tests ChapterEndFlow, which handles the end-of-chapter screen's decisions: the thumbs up and
 * down, taps on the banner, the goal picker, where the learner goes next, and saving a daily goal.
 * Each test runs against the StandInTest backend with a signed-in learner, and checks the requests
 * the server received, what the server stored for that learner and the analytics events written to
 * file. Because both requests and events arrive asynchronously, the tests wait for them with
 * waitUntil or roundTripTo before checking.
 */
#include "backend/StandInTest.h"

#include "core/app/ChapterEndFlow.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/UserDefaults.h"

#include <QJsonDocument>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// The feedback endpoint for course 700, chapter 70, which is chapter(0) in the fixture.
const QString feedbackPath = u"/api/v1/tutorials/700/chapters/70/feedback"_s;
// The endpoint that the goal PATCH requests go to.
const QString settingsPath = u"/api/v1/user/settings"_s;

// Course 700 of tests/fixtures/player (version 3): chapter 70, then chapter 71, the last; a
// signed-in learner whose requests reach the stand-in backend.
class ChapterEndFlowTest : public test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        useFixtureBundle(u"player"_s);
        // learner is the id that server.feedback and dailyLessonsGoal look up.
        learner = signIn(3600);
    }

    static std::shared_ptr<LMRChapter> chapter(qsizetype index) {
        return LMRUniversity::sharedUniversity().allTutorials().first()->chapters().at(index);
    }

    // The properties of the "chapter_feedback" events the analytics file holds, once `count`
    // have arrived.
    static QList<QJsonObject> feedbackEvents(qsizetype count) {
        QList<QJsonObject> found;
        test::waitUntil([&] {
            found = test::analyticsEvents(u"chapter_feedback"_s);
            return found.size() >= count;
        });
        return found;
    }

    QString learner;
};

} // namespace

TEST_F(ChapterEndFlowTest, TheThumbsUpSendsOnePositiveFeedbackAndTracksItsOutcome) {
    struct Case {
        const char* name;
        int status;
        QString succcess;
    };
    // A status of 0 installs no fault; 500 makes the feedback POST fail with an error body.
    for (const Case& c : {Case{"accepted", 0, u"true"_s}, Case{"refused", 500, u"false"_s}}) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.clearFaults();
        if (c.status)
            server.addFault({u"POST"_s, feedbackPath, c.status, R"({"error": "down"})"});
        // Events build up in the file across cases, so the count from before this case sets how
        // many to wait for.
        const qsizetype before = feedbackEvents(0).size();

        ChapterEndFlow flow(chapter(0));
        ASSERT_TRUE(flow.givePositiveChapterFeedback());
        EXPECT_EQ(flow.feedback(), ChapterEndFlow::Feedback::positive);
        // Once any feedback is given, both buttons return false, whatever the server answered.
        EXPECT_FALSE(flow.givePositiveChapterFeedback());
        EXPECT_FALSE(flow.giveNegativeChapterFeedback());

        const QList<QJsonObject> events = feedbackEvents(before + 1);
        ASSERT_EQ(events.size(), before + 1);
        const QJsonObject& event = events.constLast();
        EXPECT_EQ(event.value(u"chapter_id"_s).toInteger(), 70);
        EXPECT_EQ(event.value(u"course_id"_s).toInteger(), 700);
        EXPECT_EQ(event.value(u"course_version"_s).toInteger(), 3);
        EXPECT_EQ(event.value(u"enjoyed"_s), u"true"_s);
        EXPECT_EQ(event.value(u"reason"_s), u"none"_s);
        // The event records the server's outcome: true when accepted, false for the 500 response.
        EXPECT_EQ(event.value(u"succcess"_s), c.succcess);
        EXPECT_EQ(event.value(u"description"_s), u"false"_s);

        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests()[0].method, u"POST"_s);
        EXPECT_EQ(server.requests()[0].path, feedbackPath);
        // The body carries the course version, 3, and enjoy set to true.
        EXPECT_EQ(QJsonDocument::fromJson(server.requests()[0].body).object(),
                  (QJsonObject{{u"tutorialVersion"_s, 3}, {u"enjoy"_s, true}}));
    }
    EXPECT_EQ(server.feedback(learner).size(), 1) << "the refused one is not stored";
}

TEST_F(ChapterEndFlowTest, TheThumbsDownSendsNothingItselfAndEndsTheQuestion) {
    ChapterEndFlow flow(chapter(1));
    // Chapter 1 is the last chapter, but the thumbs-down is still accepted once, and neither
    // button responds after it.
    EXPECT_TRUE(flow.giveNegativeChapterFeedback());
    EXPECT_EQ(flow.feedback(), ChapterEndFlow::Feedback::negative);
    EXPECT_FALSE(flow.givePositiveChapterFeedback());
    EXPECT_FALSE(flow.giveNegativeChapterFeedback());

    // A chapter without a course cannot say which course it belongs to: the thumbs-up does
    // nothing.
    ChapterEndFlow orphan(std::make_shared<LMRChapter>(QJsonObject{{u"id"_s, 9}}));
    EXPECT_FALSE(orphan.givePositiveChapterFeedback());
    EXPECT_EQ(orphan.feedback(), ChapterEndFlow::Feedback::none);
    // roundTripTo ensures that any request from the thumbs-down or the orphan would have reached
    // the server before checking that none arrived.
    test::roundTripTo(server);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ChapterEndFlowTest, TheBannerOffersTheGoalOnceEverAndLeadsOnOnce) {
    ChapterEndFlow first(chapter(0));
    ASSERT_FALSE(UserDefaults::standard().setGoalShownAfterChapterEnd());
    // On fresh defaults the first tap offers the picker and any further tap is ignored.
    EXPECT_EQ(first.bannerWasTapped(), ChapterEndFlow::BannerTap::presentGoalPicker);
    EXPECT_EQ(first.bannerWasTapped(), ChapterEndFlow::BannerTap::ignore);
    EXPECT_FALSE(UserDefaults::standard().setGoalShownAfterChapterEnd())
        << "only a presented picker counts";
    // Only this call sets the shown flag; after it, the first answer returns true and later
    // answers return false.
    ChapterEndFlow::goalPickerWasPresented();
    EXPECT_TRUE(UserDefaults::standard().setGoalShownAfterChapterEnd());
    EXPECT_TRUE(first.goalPickerAnswered());
    EXPECT_FALSE(first.goalPickerAnswered()) << "a late second answer leads nowhere";
    EXPECT_EQ(first.bannerWasTapped(), ChapterEndFlow::BannerTap::ignore);

    ChapterEndFlow later(chapter(1));
    EXPECT_FALSE(later.goalPickerAnswered()) << "no picker was offered";
    // With the flag already set, the later flow's first tap hides the banner and continues instead
    // of offering the picker.
    EXPECT_EQ(later.bannerWasTapped(), ChapterEndFlow::BannerTap::hideBannerAndContinue);
    EXPECT_EQ(later.bannerWasTapped(), ChapterEndFlow::BannerTap::ignore);
    EXPECT_FALSE(later.goalPickerAnswered());
}

TEST_F(ChapterEndFlowTest, TheNextChapterNeedsADelegateAndEverythingElseLeadsToExplore) {
    struct Case {
        qsizetype chapter;
        bool hasDelegate;
        ChapterEndFlow::Continuation expected;
    };
    // Only chapter 0, which has a next chapter, with a delegate opens that chapter; every other
    // case shows explore.
    const Case cases[] = {
        {0, true, ChapterEndFlow::Continuation::openNextChapter},
        {0, false, ChapterEndFlow::Continuation::showExplore},
        {1, true, ChapterEndFlow::Continuation::showExplore},
        {1, false, ChapterEndFlow::Continuation::showExplore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "chapter " << c.chapter << " delegate " << c.hasDelegate);
        const ChapterEndFlow flow(chapter(c.chapter));
        EXPECT_EQ(flow.continuation(c.hasDelegate), c.expected);
        // Both chapters report the same course.
        EXPECT_EQ(flow.tutorial(), chapter(0)->tutorial());
    }
    EXPECT_EQ(ChapterEndFlow(chapter(0)).nextChapter(), chapter(1));
}

TEST_F(ChapterEndFlowTest, TheGoalIsSavedAndTheScreenGoesOnWhateverTheAnswer) {
    User::shared()->setGoal(5);
    QObject screen;
    int answered = 0;
    // The callback runs when the server answers, whether the goal was accepted or refused.
    ChapterEndFlow::setGoal(10, &screen, [&] { ++answered; });
    ASSERT_TRUE(test::waitUntil([&] { return answered > 0; }));
    EXPECT_EQ(server.dailyLessonsGoal(learner), 10);
    EXPECT_EQ(User::shared()->goal(), 10);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, u"PATCH"_s);
    EXPECT_EQ(QJsonDocument::fromJson(server.requests()[0].body).object(),
              (QJsonObject{{u"dailyLessonsGoal"_s, 10}}));

    server.addFault(
        {u"PATCH"_s, settingsPath, 500, R"({"error": "down"})", "application/json", 0, 1});
    ChapterEndFlow::setGoal(20, &screen, [&] { ++answered; });
    ASSERT_TRUE(test::waitUntil([&] { return answered > 1; }));
    // The server answered the second PATCH with a 500, so the goal stays at 10.
    EXPECT_EQ(User::shared()->goal(), 10) << "a refused goal is not kept";

    // A screen that is gone by the answer hears nothing of it; the goal is still saved.
    auto gone = std::make_unique<QObject>();
    // This fault lets the third goal succeed; the screen is destroyed before the callback would
    // run.
    server.addFault({u"PATCH"_s, settingsPath, 0, {}, {}, 100, 1});
    ChapterEndFlow::setGoal(15, gone.get(), [&] { ++answered; });
    gone.reset();
    ASSERT_TRUE(test::waitUntil([&] { return User::shared()->goal() == 15; }));
    test::roundTripTo(server);
    // The callback tied to the destroyed screen was not called, so only the first two answers were
    // counted.
    EXPECT_EQ(answered, 2);
}
