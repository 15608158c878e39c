#include "backend/StandInTest.h"

#include "core/app/ReportSheet.h"

#include "core/app/ChapterEndFlow.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/Localization.h"
#include "core/platform/NotificationCenter.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"

#include <QJsonArray>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// Course 700 of tests/fixtures/player (version 3): chapter 70 with lesson 7001 first. The
// fixture has no texts, so every text reads as its key.
class ReportSheetTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        // The base setup runs first, then the player bundle is loaded, so LMRUniversity's first
        // tutorial is course 700.
        IsolatedTest::SetUp();
        useFixtureBundle(u"player"_s);
    }
    void TearDown() override {
        // A request's late answer would be written into the next test's folders.
        settle();
        IsolatedTest::TearDown();
    }

    // Looked up again on each call, so it always reflects the currently loaded bundle rather than
    // a cached pointer.
    static std::shared_ptr<LMRChapter> chapter() {
        return LMRUniversity::sharedUniversity().allTutorials().first()->chapters().first();
    }
    static std::shared_ptr<LMRLesson> lesson() { return chapter()->lessonsAndChallenges().first(); }

    // Lets the request's failure arrive; it comes on the main queue, never at once.
    static void settle() { test::runQueued(); }
};

// Flattens each option to "title code", with " !" when it requires an explanation, so one list
// comparison checks order, titles, codes and the flag together.
QStringList describe(const QList<ReportOption>& options) {
    QStringList described;
    for (const ReportOption& option : options)
        described << option.title + u' ' + option.code +
                         (option.requiresExplanation ? u" !"_s : u""_s);
    return described;
}

} // namespace

// Only "other" needs an explanation for either kind. A lesson shows its report identifier as the
// file label; a chapter shows none.
TEST_F(ReportSheetTest, ALessonReportAndAChapterFeedbackOfferTheirOwnReasonsAndTexts) {
    const ReportSheet report(lesson());
    EXPECT_EQ(report.type(), ReportingType::lesson);
    EXPECT_EQ(describe(report.reportingOptions()),
              (QStringList{u"ContentError content_error"_s, u"TooDifficult too_difficult"_s,
                           u"Other other !"_s}));
    EXPECT_EQ(report.title(), u"ReportLesson"_s);
    EXPECT_EQ(report.buttonTitle(), u"Report"_s);
    EXPECT_EQ(report.screenName(), u"report_lesson"_s);
    EXPECT_EQ(report.fileLabelText(), lesson()->lessonReportIdentifier());
    // Guards against the equality above passing only because both sides are empty.
    EXPECT_FALSE(report.fileLabelText()->isEmpty());

    const ReportSheet feedback(chapter());
    EXPECT_EQ(feedback.type(), ReportingType::chapter);
    EXPECT_EQ(
        describe(feedback.reportingOptions()),
        (QStringList{u"TooBoring boring"_s, u"TooDifficult too_difficult"_s, u"Other other !"_s}));
    EXPECT_EQ(feedback.title(), u"ProvideFeedback"_s);
    EXPECT_EQ(feedback.buttonTitle(), u"Submit"_s);
    EXPECT_EQ(feedback.screenName(), u"chapter_feedback"_s);
    EXPECT_EQ(feedback.fileLabelText(), std::nullopt);
}

// The limit is 1000 characters: 1000 letters pass and 1001 fail.
TEST_F(ReportSheetTest, TheLimitCountsWhatTheLearnerSeesInTheEditedText) {
    const QString thousand(1000, u'a');
    EXPECT_TRUE(ReportSheet::acceptsText(thousand));
    EXPECT_FALSE(ReportSheet::acceptsText(thousand + u'a'));
    // An emoji is two UTF-16 units and a letter with a combining accent two code points; each
    // is one character, so both fit as the thousandth.
    const QString emoji = u"\U0001F600"_s;
    const QString accented = u"e\u0301"_s;
    // Four characters, although the string holds six UTF-16 units: 2 for the emoji, 2 for the
    // accented letter, 1 each for a and b.
    EXPECT_EQ(ReportSheet::characterCount(emoji + accented + u"ab"_s), 4);
    EXPECT_TRUE(ReportSheet::acceptsText(QString(999, u'a') + emoji));
    EXPECT_TRUE(ReportSheet::acceptsText(QString(999, u'a') + accented));
    // 999 + 2 = 1001 characters, one past the limit.
    EXPECT_FALSE(ReportSheet::acceptsText(QString(999, u'a') + emoji + emoji));
    EXPECT_EQ(ReportSheet::characterCount(QString()), 0);
}

TEST_F(ReportSheetTest, TheButtonWaitsForAReasonAndForTextWhenTheReasonAsksForIt) {
    ReportSheet sheet(lesson());
    // With no reason chosen the button stays off, whatever the text.
    EXPECT_FALSE(sheet.reportButtonEnabled(u"Some text"_s));
    EXPECT_EQ(sheet.placeholderText(), u"ReportTextViewPlaceholder"_s);

    // Option 2 is "other", which needs text. An empty string disables the button, yet a single
    // space enables it, so blank text is not trimmed away.
    sheet.chooseOption(2);
    EXPECT_EQ(sheet.placeholderText(), u"ReportTextViewPlaceholder"_s);
    EXPECT_FALSE(sheet.reportButtonEnabled(QString()));
    EXPECT_TRUE(sheet.reportButtonEnabled(u" "_s));

    // Option 0 needs no text, so the placeholder gains " (optional)" and empty text enables the
    // button.
    sheet.chooseOption(0);
    EXPECT_EQ(sheet.placeholderText(), u"ReportTextViewPlaceholder (optional)"_s);
    EXPECT_TRUE(sheet.reportButtonEnabled(QString()));

    // After send the button stays off even though a valid reason is still chosen.
    sheet.send(QString());
    EXPECT_FALSE(sheet.reportButtonEnabled(QString())) << "the button works once";
}

TEST_F(ReportSheetTest, TheRequestAndItsEventCarryTheReasonTheTextAndTheCourse) {
    ReportSheet report(lesson());
    report.chooseOption(1);
    // Lesson bodies use reportOption/reportText, and empty text is sent as "" rather than left
    // out.
    EXPECT_EQ(report.requestParameters(QString()),
              (QJsonObject{{u"reportOption"_s, u"too_difficult"_s}, {u"reportText"_s, u""_s}}));
    // Ids, course id and version come from the lesson and its tutorial. Both flags come out as the
    // strings "true"/"false", not as booleans.
    EXPECT_EQ(report.eventProperties(u"x"_s, true), (QVariantMap{{u"lesson_id"_s, 7001},
                                                                 {u"course_id"_s, 700},
                                                                 {u"course_version"_s, 3},
                                                                 {u"reason"_s, u"too_difficult"_s},
                                                                 {u"succcess"_s, u"true"_s},
                                                                 {u"description"_s, u"true"_s}}));

    ReportSheet feedback(chapter());
    // A chapter sheet with no option chosen builds an empty body.
    EXPECT_EQ(feedback.requestParameters(u"dull"_s), QJsonObject()) << "no reason, no body";
    // Chapter events add "enjoyed" as a string, and report the reason as "none" when none was
    // chosen.
    EXPECT_EQ(feedback.eventProperties(QString(), false),
              (QVariantMap{{u"chapter_id"_s, 70},
                           {u"enjoyed"_s, u"false"_s},
                           {u"course_id"_s, 700},
                           {u"course_version"_s, 3},
                           {u"reason"_s, u"none"_s},
                           {u"succcess"_s, u"false"_s},
                           {u"description"_s, u"false"_s}}));
    feedback.chooseOption(0);
    // Chapter bodies use feedbackOption/feedbackText and carry "enjoy" as a JSON boolean false.
    EXPECT_EQ(feedback.requestParameters(u"dull"_s),
              (QJsonObject{{u"feedbackOption"_s, u"boring"_s},
                           {u"feedbackText"_s, u"dull"_s},
                           {u"enjoy"_s, false}}));
}

TEST_F(ReportSheetTest, AReportIsSentOnceAndItsAnswerOnlyReachesAnalytics) {
    // Nobody is signed in: the request fails, and only the event tells.
    ReportSheet sheet(lesson());
    sheet.chooseOption(0);
    // The second send and the closing must not send again: exactly one event results. It is marked
    // not successful, and its description is "true" because the text was not empty.
    sheet.send(u"Typo in line 2"_s);
    sheet.send(u"Typo in line 2"_s);
    sheet.closing(u"Typo in line 2"_s);
    settle();
    const auto reported = test::analyticsEvents(u"report_lesson"_s);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].value(u"succcess"_s), u"false"_s);
    EXPECT_EQ(reported[0].value(u"reason"_s), u"content_error"_s);
    EXPECT_EQ(reported[0].value(u"description"_s), u"true"_s);

    ReportSheet withoutReason(lesson());
    // Without a reason nothing is sent or tracked, yet the sheet still counts as sent.
    withoutReason.send(QString());
    settle();
    EXPECT_EQ(test::analyticsEvents(u"report_lesson"_s).size(), 1)
        << "a report without a reason is not sent";
    EXPECT_TRUE(withoutReason.sent());
}

TEST_F(ReportSheetTest, AChapterSheetSendsOneFeedbackHoweverItCloses) {
    ReportSheet closedAtOnce(chapter());
    // Closing a chapter sheet sends its feedback with reason "none". Further closings and a later
    // send add nothing.
    closedAtOnce.closing(QString());
    closedAtOnce.closing(QString());
    closedAtOnce.send(QString());
    settle();
    auto sent = test::analyticsEvents(u"chapter_feedback"_s);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(u"reason"_s), u"none"_s);

    ReportSheet submitted(chapter());
    // Here the button sends and the closing after it adds no second event.
    submitted.chooseOption(1);
    submitted.send(u"hard"_s);
    submitted.closing(u"hard"_s);
    settle();
    sent = test::analyticsEvents(u"chapter_feedback"_s);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].value(u"reason"_s), u"too_difficult"_s);

    // A lesson sheet closed without its button sends nothing.
    ReportSheet report(lesson());
    // The reason is chosen, but closing alone still sends nothing for a lesson.
    report.chooseOption(0);
    report.closing(QString());
    settle();
    EXPECT_TRUE(test::analyticsEvents(u"report_lesson"_s).isEmpty());
}

TEST_F(ReportSheetTest, ACourseWithoutAVersionSendsNothingAndNothingIsTracked) {
    // The tutorial has only an id and no version. All four paths, the ChapterEndFlow thumbs-up
    // among them, must then send and track nothing; the thumbs-up still returns true.
    const auto noVersion = std::make_shared<LMRTutorial>(QJsonObject{{u"id"_s, 8}});
    const auto lessonOf = std::make_shared<LMRLesson>(QJsonObject{{u"id"_s, 1}});
    lessonOf->setTutorial(noVersion);
    const auto chapterOf = std::make_shared<LMRChapter>(QJsonObject{{u"id"_s, 2}});
    chapterOf->setTutorial(noVersion);

    struct Case {
        const char* name;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"lesson report",
         [&] {
             ReportSheet sheet(lessonOf);
             sheet.chooseOption(0);
             sheet.send(u"Typo"_s);
         }},
        {"chapter sheet's button",
         [&] {
             ReportSheet sheet(chapterOf);
             sheet.chooseOption(1);
             sheet.send(u"hard"_s);
         }},
        {"chapter sheet closed", [&] { ReportSheet(chapterOf).closing(QString()); }},
        {"chapter end's thumbs-up",
         [&] { EXPECT_TRUE(ChapterEndFlow(chapterOf).givePositiveChapterFeedback()); }},
    };
    // Both event names are summed, so an event from any path is caught.
    const auto tracked = [] {
        return test::analyticsEvents(u"report_lesson"_s).size() +
               test::analyticsEvents(u"chapter_feedback"_s).size();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is compared with the count just before it, so SCOPED_TRACE names the case that
        // tracked something.
        const qsizetype before = tracked();
        c.send();
        settle();
        EXPECT_EQ(tracked(), before);
    }
    EXPECT_EQ(tracked(), 0);
}

namespace {

// The sheets of course 700 sent to the stand-in for a signed-in learner; the notices shown over
// the screen in front are collected.
class ReportRefusalTest : public test::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        useFixtureBundle(u"player"_s);
        signIn(3600);
        // Every alert presented is collected in notices for the test to inspect.
        AlertPresenter::setHook([this](const Alert& alert) { notices.append(alert); });
    }
    void TearDown() override {
        // Cleared so later tests do not append to this fixture's list after it is destroyed.
        AlertPresenter::setHook(nullptr);
        StandInTest::TearDown();
    }

    static std::shared_ptr<LMRChapter> chapter() {
        return LMRUniversity::sharedUniversity().allTutorials().first()->chapters().first();
    }
    static std::shared_ptr<LMRLesson> lesson() { return chapter()->lessonsAndChallenges().first(); }
    // The backend answers every report and feedback of the course with a server fault.
    void refuse(int delayMs = 0) {
        // Status 500 with a JSON body. The optional delay holds back the answer so the test can
        // act while the request is still pending.
        server.addFault({u"POST"_s, u"/api/v1/tutorials/700/"_s, 500, R"({"code": "down"})",
                         "application/json", delayMs});
    }
    // Waits for the answer's event, then lets anything the answer would still do happen.
    static void waitForEvent(const QString& event) {
        // The wait's outcome is checked; runQueued then lets the answer's remaining work, such as
        // an alert, run before assertions.
        EXPECT_TRUE(test::waitUntil([&] { return !test::analyticsEvents(event).isEmpty(); }));
        test::runQueued();
    }

    QList<Alert> notices;
};

} // namespace

// For both kinds a refused button send shows one alert: a shared title, a kind-specific message
// and one OK action. The closing that follows adds no second alert.
TEST_F(ReportRefusalTest, WhatTheButtonSentAndTheBackendRefusedIsToldOnce) {
    refuse();
    struct Case {
        bool chapter;
        const char* event;
        const char* messageKey;
    };
    for (const Case& c : {Case{false, "report_lesson", "ReportNotSentMessage"},
                          Case{true, "chapter_feedback", "FeedbackNotSentMessage"}}) {
        SCOPED_TRACE(c.event);
        notices.clear();
        ReportSheet sheet = c.chapter ? ReportSheet(chapter()) : ReportSheet(lesson());
        sheet.chooseOption(0);
        sheet.send(u"Step 3 is wrong"_s);
        sheet.closing(u"Step 3 is wrong"_s);
        waitForEvent(QLatin1String(c.event));

        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0].title, localized("NotSentTitle"));
        EXPECT_EQ(notices[0].message, localized(c.messageKey));
        ASSERT_EQ(notices[0].actions.size(), 1);
        EXPECT_EQ(notices[0].actions[0].title, localized("OK"));
        // The event stays as it was.
        const auto sent = test::analyticsEvents(QLatin1String(c.event));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].value(u"succcess"_s), u"false"_s);
    }
}

TEST_F(ReportRefusalTest, NothingIsToldWhereNothingTheLearnerSentWasRefused) {
    // Taken by the backend.
    ReportSheet accepted(lesson());
    accepted.chooseOption(1);
    // Option 1 needs no text, so an empty report is sent and accepted.
    accepted.send(QString());
    waitForEvent(u"report_lesson"_s);
    EXPECT_EQ(test::analyticsEvents(u"report_lesson"_s)[0].value(u"succcess"_s), u"true"_s);

    // Feedback sent by closing the sheet, refused.
    refuse();
    ReportSheet closed(chapter());
    // Refused feedback sent by closing the sheet tracks a failure but shows no alert.
    closed.closing(QString());
    waitForEvent(u"chapter_feedback"_s);
    EXPECT_EQ(test::analyticsEvents(u"chapter_feedback"_s)[0].value(u"succcess"_s), u"false"_s);

    // A course without a version: nothing is sent.
    const auto noVersion = std::make_shared<LMRTutorial>(QJsonObject{{u"id"_s, 8}});
    const auto orphan = std::make_shared<LMRChapter>(QJsonObject{{u"id"_s, 2}});
    orphan->setTutorial(noVersion);
    ReportSheet unsent(orphan);
    unsent.send(u"dull"_s);
    // Round-tripping to the server ensures any request from the versionless sheet would already
    // have arrived.
    test::roundTripTo(server);

    // Refused, but the learner logged out before the answer came.
    server.clearFaults();
    // The earlier fault is replaced by one delayed 200 ms, so the logout can be posted while the
    // request is still pending.
    refuse(200);
    ReportSheet dropped(lesson());
    dropped.chooseOption(0);
    dropped.send(u"Typo"_s);
    // Three requests so far: the accepted report, the closed feedback and this one.
    ASSERT_TRUE(test::waitUntil([&] { return server.requests().size() == 3; }));
    NotificationCenter::defaultCenter().post(NotificationsConstants::logout());
    EXPECT_TRUE(
        test::waitUntil([] { return test::analyticsEvents(u"report_lesson"_s).size() == 2; }));
    test::roundTripTo(server);

    // No path in this test showed an alert.
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(server.requests().size(), 3) << "the course without a version sent nothing";
}
