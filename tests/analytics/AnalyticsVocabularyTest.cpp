/*
 * Checks that each analytics constant accessor returns exactly the text the back ends receive. A
 * table pairs every accessor of AnalyticsConstants with a hand-written copy of its text. A single
 * test walks that table, reads each accessor twice and compares the result with the copy. Adding a
 * constant means adding a row here, and a row whose text differs from the accessor's result fails
 * with the accessor's name in the trace.
 */
#include "core/constants/AnalyticsConstants.h"

#include <gtest/gtest.h>

#include <QString>

using namespace quillo;

namespace {

// One row of the table: the accessor's name as text for the failure trace, a pointer to the
// accessor itself so the test calls the real code, and the expected text as a narrow literal.
struct Word {
    const char* accessor;
    // A plain function pointer, so each accessor must be a static member that takes no arguments
    // and returns QString; an accessor with another signature will not compile into the table.
    QString (*read)();
    // Compared after widening with fromLatin1, so every expected text must stay within Latin-1;
    // all texts in the table are plain ASCII.
    const char* text;
};

// The accessor's name goes along, so that a failure says which one.
#define WORD(accessor, text)                                                                       \
    { #accessor, &AnalyticsConstants::accessor, text }

// Every text the back ends receive, written out once more by hand: a typo in the code, or one
// here, fails the comparison below. Several texts stand twice on purpose ("set_goal" is an event
// and a screen name); "succcess" and the other odd ones are the back ends' own spelling.
const Word kVocabulary[] = {
    // Event names.
    WORD(screenView, "screen_view"),
    WORD(launch, "launch"),
    WORD(finishOnboarding, "finish_onboarding"),
    WORD(setGoal, "set_goal"),
    WORD(switchReminders, "switch_reminders"),
    WORD(grantPermissions, "grant_permissions"),
    WORD(permissionsGranted, "permissions_granted"),
    WORD(signup, "signup"),
    WORD(login, "login"),
    WORD(exploreCourse, "explore_course"),
    WORD(favoriteCourse, "favorite_course"),
    WORD(unfavoriteCourse, "unfavorite_course"),
    WORD(finishLesson, "finish_lesson"),
    WORD(closeLesson, "close_lesson"),
    WORD(twitterFollow, "twitter_follow"),
    WORD(facebookLike, "facebook_like"),
    WORD(rateApp, "rate_app"),
    WORD(logout, "logout"),
    WORD(shareApp, "share_app"),
    WORD(shareAchievement, "share_achievement"),
    WORD(achievementShared, "achievement_shared"),
    WORD(enjoyingApp, "enjoying_app"),
    WORD(wantGiveFeedback, "want_give_feedback"),
    WORD(wantRate, "want_rate"),
    WORD(giveFeedback, "give_feedback"),
    WORD(getHelp, "get_help"),
    WORD(reportLesson, "report_lesson"),
    WORD(chapterFeedback, "chapter_feedback"),
    WORD(openCourse, "open_course"),
    // Property keys.
    WORD(courseID, "course_id"),
    WORD(courseVersion, "course_version"),
    WORD(service, "service"),
    WORD(achievementID, "achievement_id"),
    WORD(achievementLevel, "achievement_level"),
    WORD(source, "source"),
    WORD(lessonsCompletedTotal, "lessons_completed_total"),
    WORD(value, "value"),
    WORD(settingsChangeNeeded, "settings_change_needed"),
    WORD(lessonID, "lesson_id"),
    WORD(attempts, "attempts"),
    WORD(duration, "duration"),
    WORD(isChallenge, "is_challenge"),
    WORD(lessonTypes, "lesson_types"),
    WORD(challengePassed, "challenge_passed"),
    WORD(completed, "completed"),
    WORD(reason, "reason"),
    WORD(success, "succcess"),
    WORD(descriptionGiven, "description"),
    WORD(chapterID, "chapter_id"),
    WORD(enjoyed, "enjoyed"),
    WORD(screenName, "screen_name"),
    WORD(appVersion, "app_version"),
    WORD(iOSVersion, "ios_version"),
    WORD(userIdentifier, "user_id"),
    WORD(loggedInUser, "logged_in_user"),
    WORD(update, "update"),
    WORD(answer, "answer"),
    WORD(type, "type"),
    WORD(selectedTopics, "selected_topics"),
    WORD(favorited, "favorited"),
    WORD(courseDifficulty, "course_difficulty"),
    WORD(favoriteCount, "favorite_count"),
    WORD(lessonsCompletedCourse, "lessons_completed_course"),
    WORD(deviceModel, "device_model"),
    WORD(notificationTime, "notification_time"),
    WORD(guideSelection, "guide_selection"),
    WORD(lessonScreenVariation, "lesson_screen_variation"),
    WORD(onboardingScreenVariation, "onboarding_variation"),
    // Property values.
    WORD(facebook, "facebook"),
    WORD(twitter, "twitter"),
    WORD(downloadTavo, "download_tavo"),
    WORD(openTavo, "open_tavo"),
    WORD(on, "on"),
    WORD(off, "off"),
    WORD(trueValue, "true"),
    WORD(falseValue, "false"),
    WORD(webView, "web_view"),
    WORD(ordering, "ordering"),
    WORD(multipleChoice, "multiple_choice"),
    WORD(selection, "selection"),
    WORD(input, "input"),
    WORD(informative, "informative"),
    WORD(none, "none"),
    WORD(email, "email"),
    WORD(localNotifications, "local_notifications"),
    WORD(list, "list"),
    WORD(featured, "featured"),
    WORD(beginner, "beginner"),
    WORD(intermediate, "intermediate"),
    WORD(advanced, "advanced"),
    WORD(tooDifficult, "too_difficult"),
    WORD(contentError, "content_error"),
    WORD(other, "other"),
    WORD(original, "original"),
    WORD(newValue, "new"),
    // Screen names: the "screen_name" of "screen_view" and "source" of other events.
    WORD(courseChaptersScreen, "course_chapters"),
    WORD(badgeScreen, "badge"),
    WORD(onboardingScreen, "onboarding"),
    WORD(settingsScreen, "settings"),
    WORD(exploreScreen, "explore"),
    WORD(lessonScreen, "lesson"),
    WORD(reportLessonScreen, "report_lesson"),
    WORD(chapterFeedbackScreen, "chapter_feedback"),
    WORD(chapterEndScreen, "chapter_end"),
    WORD(setGoalScreen, "set_goal"),
    WORD(authenticationScreen, "authentication"),
    WORD(achievementsScreen, "achievements"),
    WORD(downloadTavoScreen, "download_tavo"),
    WORD(courseOverviewScreen, "course_overview"),
    WORD(coursesScreen, "courses"),
    // The experiments service's user-defaults key.
    WORD(alreadyRegisteredMixpanelUser, "AlreadyRegisteredMixpanelUser"),
};

#undef WORD

TEST(AnalyticsVocabularyTest, EveryConstantSendsItsWireText) {
    // Rows are checked in table order, and because the checks use EXPECT rather than ASSERT, a
    // failing row does not stop the loop, so one run reports every mismatch.
    for (const Word& word : kVocabulary) {
        // Attaches the accessor's name to any failure raised in this iteration; the trace is
        // dropped when the iteration ends.
        SCOPED_TRACE(word.accessor);
        EXPECT_EQ(word.read(), QString::fromLatin1(word.text));
        // Reading twice catches an accessor whose text depends on changing state; the check passes
        // whether the accessor returns a shared QString or builds a new one each time.
        EXPECT_EQ(word.read(), word.read()) << "a constant never changes";
    }
}

} // namespace
