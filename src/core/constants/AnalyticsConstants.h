/*
 * Declares the analytics texts as static functions in four groups (events, property keys, property
 * values, screen names), plus one settings key. The definitions are out of line, so changing a
 * text rebuilds only its source file, not every sender. No member holds state, and the class has
 * no instances in use.
 */
#pragma once

#include <QString>

namespace quillo {

// The texts the application sends to its analytics back ends: event names, property keys,
// property values and screen names. Every sender takes its texts from here, so that one event
// carries the same texts on every back end. The texts are the back ends' wire vocabulary and stay
// exactly as they are, misspellings included ("succcess").
class AnalyticsConstants {
public:
    // Event names.
    static QString screenView();
    static QString launch();
    static QString finishOnboarding();
    static QString setGoal();
    static QString switchReminders();
    static QString grantPermissions();
    static QString permissionsGranted();
    static QString signup();
    static QString login();
    static QString exploreCourse();
    static QString favoriteCourse();
    static QString unfavoriteCourse();
    static QString finishLesson();
    static QString closeLesson();
    static QString twitterFollow();
    static QString facebookLike();
    static QString rateApp();
    static QString logout();
    static QString shareApp();
    static QString shareAchievement();
    static QString achievementShared();
    static QString enjoyingApp();
    static QString wantGiveFeedback();
    static QString wantRate();
    static QString giveFeedback();
    static QString getHelp();
    // Returns the same text as reportLessonScreen.
    static QString reportLesson();
    static QString chapterFeedback();
    static QString openCourse();

    // Property keys.
    static QString courseID();
    static QString courseVersion();
    static QString service();
    static QString achievementID();
    static QString achievementLevel();
    static QString source();
    static QString lessonsCompletedTotal();
    static QString value();
    static QString settingsChangeNeeded();
    static QString lessonID();
    static QString attempts();
    static QString duration();
    static QString isChallenge();
    static QString lessonTypes();
    static QString challengePassed();
    static QString completed();
    static QString reason();
    static QString success();
    // Returns "description", not a text derived from the accessor's name.
    static QString descriptionGiven();
    static QString chapterID();
    static QString enjoyed();
    static QString screenName();
    static QString appVersion();
    static QString iOSVersion();
    static QString userIdentifier();
    static QString loggedInUser();
    static QString update();
    static QString answer();
    static QString type();
    static QString selectedTopics();
    static QString favorited();
    static QString courseDifficulty();
    static QString favoriteCount();
    static QString lessonsCompletedCourse();
    static QString deviceModel();
    static QString notificationTime();
    static QString guideSelection();
    static QString lessonScreenVariation();
    static QString onboardingScreenVariation();

    // Property values.
    static QString facebook();
    static QString twitter();
    // Returns the same text as downloadTavoScreen.
    static QString downloadTavo();
    static QString openTavo();
    static QString on();
    static QString off();
    static QString trueValue();
    static QString falseValue();
    // The only member that takes an argument; it returns trueValue for true and falseValue for
    // false.
    static QString flag(bool value);
    static QString webView();
    static QString ordering();
    static QString multipleChoice();
    static QString selection();
    static QString input();
    static QString informative();
    static QString none();
    static QString email();
    static QString localNotifications();
    static QString list();
    static QString featured();
    static QString beginner();
    static QString intermediate();
    static QString advanced();
    static QString tooDifficult();
    static QString contentError();
    static QString other();
    static QString original();
    // Returns "new"; the name avoids the C++ keyword new.
    static QString newValue();

    // Screen names: the "screen_name" of "screen_view", and "source" values of other events.
    static QString courseChaptersScreen();
    static QString badgeScreen();
    static QString onboardingScreen();
    static QString settingsScreen();
    static QString exploreScreen();
    static QString lessonScreen();
    static QString reportLessonScreen();
    static QString chapterFeedbackScreen();
    static QString chapterEndScreen();
    static QString setGoalScreen();
    static QString authenticationScreen();
    static QString achievementsScreen();
    static QString downloadTavoScreen();
    static QString courseOverviewScreen();
    static QString coursesScreen();

    // User-defaults keys.
    static QString alreadyRegisteredMixpanelUser();
};

} // namespace quillo
