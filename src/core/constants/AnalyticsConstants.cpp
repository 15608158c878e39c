/*
 * Returns each analytics text as a fresh QString built from a literal, so no caller shares or can
 * alter a common instance. The functions keep no state, and callers may call them in any order.
 * Some texts appear more than once under different accessors: an event name, a screen name, a
 * property value and an experiment name can be the same string. Only the role of the field a text
 * is sent in tells those uses apart.
 */
#include "core/constants/AnalyticsConstants.h"

namespace quillo {

// Event names are lower snake case, and no event text equals any property-key text in this file,
// so a key can never be mistaken for an event name.
QString AnalyticsConstants::screenView() {
    return QStringLiteral("screen_view");
}
QString AnalyticsConstants::launch() {
    return QStringLiteral("launch");
}
QString AnalyticsConstants::finishOnboarding() {
    return QStringLiteral("finish_onboarding");
}
// Same text as setGoalScreen; the event and the screen name carry an identical string and are told
// apart only by the field they are sent in.
QString AnalyticsConstants::setGoal() {
    return QStringLiteral("set_goal");
}
QString AnalyticsConstants::switchReminders() {
    return QStringLiteral("switch_reminders");
}
QString AnalyticsConstants::grantPermissions() {
    return QStringLiteral("grant_permissions");
}
// grantPermissions and permissionsGranted differ only in word order; choosing the wrong accessor
// sends the other event without any error.
QString AnalyticsConstants::permissionsGranted() {
    return QStringLiteral("permissions_granted");
}
QString AnalyticsConstants::signup() {
    return QStringLiteral("signup");
}
QString AnalyticsConstants::login() {
    return QStringLiteral("login");
}
QString AnalyticsConstants::exploreCourse() {
    return QStringLiteral("explore_course");
}
QString AnalyticsConstants::favoriteCourse() {
    return QStringLiteral("favorite_course");
}
QString AnalyticsConstants::unfavoriteCourse() {
    return QStringLiteral("unfavorite_course");
}
QString AnalyticsConstants::finishLesson() {
    return QStringLiteral("finish_lesson");
}
QString AnalyticsConstants::closeLesson() {
    return QStringLiteral("close_lesson");
}
QString AnalyticsConstants::twitterFollow() {
    return QStringLiteral("twitter_follow");
}
QString AnalyticsConstants::facebookLike() {
    return QStringLiteral("facebook_like");
}
QString AnalyticsConstants::rateApp() {
    return QStringLiteral("rate_app");
}
QString AnalyticsConstants::logout() {
    return QStringLiteral("logout");
}
QString AnalyticsConstants::shareApp() {
    return QStringLiteral("share_app");
}
// shareAchievement and achievementShared differ only in word order, like grantPermissions and
// permissionsGranted, so the accessor chosen decides which of the two events is counted.
QString AnalyticsConstants::shareAchievement() {
    return QStringLiteral("share_achievement");
}
QString AnalyticsConstants::achievementShared() {
    return QStringLiteral("achievement_shared");
}
QString AnalyticsConstants::enjoyingApp() {
    return QStringLiteral("enjoying_app");
}
QString AnalyticsConstants::wantGiveFeedback() {
    return QStringLiteral("want_give_feedback");
}
QString AnalyticsConstants::wantRate() {
    return QStringLiteral("want_rate");
}
QString AnalyticsConstants::giveFeedback() {
    return QStringLiteral("give_feedback");
}
QString AnalyticsConstants::getHelp() {
    return QStringLiteral("get_help");
}
// Same text as reportLessonScreen; a receiver can separate the event from the screen only by
// whether the text arrives as an event name or as a screen_name or source value.
QString AnalyticsConstants::reportLesson() {
    return QStringLiteral("report_lesson");
}
// Same text as chapterFeedbackScreen, with the same need to tell event and screen apart by field.
QString AnalyticsConstants::chapterFeedback() {
    return QStringLiteral("chapter_feedback");
}
QString AnalyticsConstants::openCourse() {
    return QStringLiteral("open_course");
}
// Property keys start here; renaming one of these texts splits a property into two keys on the
// receiving side, old data under the old text and new data under the new.
QString AnalyticsConstants::courseID() {
    return QStringLiteral("course_id");
}
QString AnalyticsConstants::courseVersion() {
    return QStringLiteral("course_version");
}
QString AnalyticsConstants::service() {
    return QStringLiteral("service");
}
QString AnalyticsConstants::achievementID() {
    return QStringLiteral("achievement_id");
}
QString AnalyticsConstants::achievementLevel() {
    return QStringLiteral("achievement_level");
}
QString AnalyticsConstants::source() {
    return QStringLiteral("source");
}
// Paired with lessonsCompletedCourse: both keys share the "lessons_completed_" prefix and differ
// only in the suffix, so the total and the per-course count stay separate keys.
QString AnalyticsConstants::lessonsCompletedTotal() {
    return QStringLiteral("lessons_completed_total");
}
QString AnalyticsConstants::value() {
    return QStringLiteral("value");
}
QString AnalyticsConstants::settingsChangeNeeded() {
    return QStringLiteral("settings_change_needed");
}
QString AnalyticsConstants::lessonID() {
    return QStringLiteral("lesson_id");
}
QString AnalyticsConstants::attempts() {
    return QStringLiteral("attempts");
}
QString AnalyticsConstants::duration() {
    return QStringLiteral("duration");
}
QString AnalyticsConstants::isChallenge() {
    return QStringLiteral("is_challenge");
}
QString AnalyticsConstants::lessonTypes() {
    return QStringLiteral("lesson_types");
}
QString AnalyticsConstants::challengePassed() {
    return QStringLiteral("challenge_passed");
}
QString AnalyticsConstants::completed() {
    return QStringLiteral("completed");
}
QString AnalyticsConstants::reason() {
    return QStringLiteral("reason");
}
QString AnalyticsConstants::success() {
    return QStringLiteral("succcess");
}
// The key text is "description", not the accessor's name; anything that reads events by key must
// look for this text.
QString AnalyticsConstants::descriptionGiven() {
    return QStringLiteral("description");
}
QString AnalyticsConstants::chapterID() {
    return QStringLiteral("chapter_id");
}
QString AnalyticsConstants::enjoyed() {
    return QStringLiteral("enjoyed");
}
QString AnalyticsConstants::screenName() {
    return QStringLiteral("screen_name");
}
QString AnalyticsConstants::appVersion() {
    return QStringLiteral("app_version");
}
// The key text names iOS whatever platform the program is built for, since the literal is fixed.
QString AnalyticsConstants::iOSVersion() {
    return QStringLiteral("ios_version");
}
QString AnalyticsConstants::userIdentifier() {
    return QStringLiteral("user_id");
}
QString AnalyticsConstants::loggedInUser() {
    return QStringLiteral("logged_in_user");
}
QString AnalyticsConstants::update() {
    return QStringLiteral("update");
}
QString AnalyticsConstants::answer() {
    return QStringLiteral("answer");
}
QString AnalyticsConstants::type() {
    return QStringLiteral("type");
}
QString AnalyticsConstants::selectedTopics() {
    return QStringLiteral("selected_topics");
}
QString AnalyticsConstants::favorited() {
    return QStringLiteral("favorited");
}
QString AnalyticsConstants::courseDifficulty() {
    return QStringLiteral("course_difficulty");
}
QString AnalyticsConstants::favoriteCount() {
    return QStringLiteral("favorite_count");
}
QString AnalyticsConstants::lessonsCompletedCourse() {
    return QStringLiteral("lessons_completed_course");
}
QString AnalyticsConstants::deviceModel() {
    return QStringLiteral("device_model");
}
QString AnalyticsConstants::notificationTime() {
    return QStringLiteral("notification_time");
}
QString AnalyticsConstants::guideSelection() {
    return QStringLiteral("guide_selection");
}
QString AnalyticsConstants::lessonScreenVariation() {
    return QStringLiteral("lesson_screen_variation");
}
// Its text drops "screen", unlike lessonScreenVariation's "lesson_screen_variation", so the two
// variation keys do not follow one pattern.
QString AnalyticsConstants::onboardingScreenVariation() {
    return QStringLiteral("onboarding_variation");
}
QString AnalyticsConstants::facebook() {
    return QStringLiteral("facebook");
}
QString AnalyticsConstants::twitter() {
    return QStringLiteral("twitter");
}
// Same text as downloadTavoScreen and ABConstants::donwnloadTavo, so one string serves as property
// value, screen name and experiment name.
QString AnalyticsConstants::downloadTavo() {
    return QStringLiteral("download_tavo");
}
QString AnalyticsConstants::openTavo() {
    return QStringLiteral("open_tavo");
}
// on and off, like trueValue and falseValue below, are sent as text, so receivers compare strings
// rather than booleans.
QString AnalyticsConstants::on() {
    return QStringLiteral("on");
}
QString AnalyticsConstants::off() {
    return QStringLiteral("off");
}
// Named trueValue because true is a C++ keyword and cannot name a function; falseValue and
// newValue are named the same way for false and new.
QString AnalyticsConstants::trueValue() {
    return QStringLiteral("true");
}
QString AnalyticsConstants::falseValue() {
    return QStringLiteral("false");
}
// Picks one of the two texts above, e.g. flag(false) gives "false"; a property built through it
// carries text, not a boolean.
QString AnalyticsConstants::flag(bool value) {
    return value ? trueValue() : falseValue();
}
QString AnalyticsConstants::webView() {
    return QStringLiteral("web_view");
}
QString AnalyticsConstants::ordering() {
    return QStringLiteral("ordering");
}
QString AnalyticsConstants::multipleChoice() {
    return QStringLiteral("multiple_choice");
}
QString AnalyticsConstants::selection() {
    return QStringLiteral("selection");
}
QString AnalyticsConstants::input() {
    return QStringLiteral("input");
}
QString AnalyticsConstants::informative() {
    return QStringLiteral("informative");
}
QString AnalyticsConstants::none() {
    return QStringLiteral("none");
}
// A property value with the same text as NetworkConstants::Field::email, the identity service's
// request field; the two live in separate classes and either can change without affecting the
// other.
QString AnalyticsConstants::email() {
    return QStringLiteral("email");
}
QString AnalyticsConstants::localNotifications() {
    return QStringLiteral("local_notifications");
}
QString AnalyticsConstants::list() {
    return QStringLiteral("list");
}
QString AnalyticsConstants::featured() {
    return QStringLiteral("featured");
}
QString AnalyticsConstants::beginner() {
    return QStringLiteral("beginner");
}
QString AnalyticsConstants::intermediate() {
    return QStringLiteral("intermediate");
}
QString AnalyticsConstants::advanced() {
    return QStringLiteral("advanced");
}
QString AnalyticsConstants::tooDifficult() {
    return QStringLiteral("too_difficult");
}
QString AnalyticsConstants::contentError() {
    return QStringLiteral("content_error");
}
QString AnalyticsConstants::other() {
    return QStringLiteral("other");
}
QString AnalyticsConstants::original() {
    return QStringLiteral("original");
}
QString AnalyticsConstants::newValue() {
    return QStringLiteral("new");
}
// Screen names start here; courseChaptersScreen through coursesScreen include texts equal to the
// set_goal, report_lesson and chapter_feedback events and to the download_tavo value.
QString AnalyticsConstants::courseChaptersScreen() {
    return QStringLiteral("course_chapters");
}
QString AnalyticsConstants::badgeScreen() {
    return QStringLiteral("badge");
}
QString AnalyticsConstants::onboardingScreen() {
    return QStringLiteral("onboarding");
}
QString AnalyticsConstants::settingsScreen() {
    return QStringLiteral("settings");
}
QString AnalyticsConstants::exploreScreen() {
    return QStringLiteral("explore");
}
QString AnalyticsConstants::lessonScreen() {
    return QStringLiteral("lesson");
}
QString AnalyticsConstants::reportLessonScreen() {
    return QStringLiteral("report_lesson");
}
QString AnalyticsConstants::chapterFeedbackScreen() {
    return QStringLiteral("chapter_feedback");
}
QString AnalyticsConstants::chapterEndScreen() {
    return QStringLiteral("chapter_end");
}
QString AnalyticsConstants::setGoalScreen() {
    return QStringLiteral("set_goal");
}
QString AnalyticsConstants::authenticationScreen() {
    return QStringLiteral("authentication");
}
QString AnalyticsConstants::achievementsScreen() {
    return QStringLiteral("achievements");
}
QString AnalyticsConstants::downloadTavoScreen() {
    return QStringLiteral("download_tavo");
}
QString AnalyticsConstants::courseOverviewScreen() {
    return QStringLiteral("course_overview");
}
QString AnalyticsConstants::coursesScreen() {
    return QStringLiteral("courses");
}
// A stored-settings key rather than wire vocabulary, and the only CamelCase text here; changing it
// leaves any flag already stored under the old key unread.
QString AnalyticsConstants::alreadyRegisteredMixpanelUser() {
    return QStringLiteral("AlreadyRegisteredMixpanelUser");
}

} // namespace quillo
