/*
 * Tests the settings store reached through UserDefaults::standard(): the values a fresh
 * installation reads, values and their types surviving a reset, loose reading of booleans and
 * integers, and which keys removeAllValues clears. resetStandard() drops the shared instance, so
 * the next standard() reads the file again; the tests use this to check what reached the disk.
 * Each test runs in the IsolatedTest fixture.
 */
#include "core/platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

using namespace quillo;

class UserDefaultsTest : public test::IsolatedTest {};

TEST_F(UserDefaultsTest, AFreshInstallationReadsTheMissingValues) {
    const UserDefaults& d = UserDefaults::standard();
    // Every flag reads false, and the goal, favourites and optional values read empty when nothing
    // was stored.
    for (bool value :
         {d.favoriteTutorialsMigrated(), d.progressMigrated(), d.shouldScheduleLocalNotification(),
          d.localNotificationPermissionsRequested(), d.reminderSet(), d.appVisitRegistered(),
          d.keychainValuedMigrated(), d.onboardingWasShown(), d.showSignupUponLaunch(),
          d.setGoalShownAfterChapterEnd()})
        EXPECT_FALSE(value);
    EXPECT_EQ(d.goal(), 0);
    EXPECT_TRUE(d.favoriteTutorials().isEmpty());
    EXPECT_FALSE(d.userIDFA());
    EXPECT_FALSE(d.userGoalCourse());
}

TEST_F(UserDefaultsTest, ValuesSurviveAReopenWithTheirTypes) {
    UserDefaults& d = UserDefaults::standard();
    d.setGoal(3);
    d.setReminderSet(true);
    d.setUserIDFA(QStringLiteral("abc"));
    d.setUserGoalCourse(147);
    d.setFavoriteTutorials({127, 45});
    // Raw bytes that include a zero and 0xff must come back as the same three bytes, and 0.25 must
    // stay a double.
    d.setValue(QStringLiteral("FavoriteTutorialIDs"), QByteArray("\x00\x01\xff", 3));
    d.setValue(QStringLiteral("ratio"), 0.25);

    UserDefaults::resetStandard();
    const UserDefaults& again = UserDefaults::standard();
    EXPECT_EQ(again.goal(), 3);
    EXPECT_TRUE(again.reminderSet());
    EXPECT_EQ(again.userIDFA(), QStringLiteral("abc"));
    EXPECT_EQ(again.userGoalCourse(), 147);
    EXPECT_EQ(again.favoriteTutorials(), (QList<qint64>{127, 45}));
    EXPECT_EQ(again.value(QStringLiteral("FavoriteTutorialIDs")).toByteArray(),
              QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(again.value(QStringLiteral("ratio")).toDouble(), 0.25);
}

TEST_F(UserDefaultsTest, FavouritesAreStoredOnceAndOnlyAListOfNumbersReads) {
    UserDefaults& d = UserDefaults::standard();
    // Duplicates are dropped and the first occurrences keep their order: {127, 45, 127, 45, 9}
    // becomes {127, 45, 9}.
    d.setFavoriteTutorials({127, 45, 127, 45, 9});
    EXPECT_EQ(d.favoriteTutorials(), (QList<qint64>{127, 45, 9}));

    // A string, or a list with even one element that is not a number, reads as no favourites at
    // all rather than a partial list.
    d.setValue(QStringLiteral("favorite_tutorials"), QStringLiteral("127"));
    EXPECT_TRUE(d.favoriteTutorials().isEmpty());
    d.setValue(QStringLiteral("favorite_tutorials"),
               QVariantList{QVariant::fromValue(qint64(1)), QStringLiteral("2")});
    EXPECT_TRUE(d.favoriteTutorials().isEmpty());
}

TEST_F(UserDefaultsTest, SettingAbsentRemovesTheKey) {
    UserDefaults& d = UserDefaults::standard();
    d.setUserIDFA(QStringLiteral("id"));
    d.setUserGoalCourse(127);
    d.setUserIDFA(std::nullopt);
    d.setUserGoalCourse(std::nullopt);
    // Setting nullopt removes the key itself rather than storing an empty value.
    EXPECT_FALSE(d.contains(QStringLiteral("user_IDFA")));
    EXPECT_FALSE(d.contains(QStringLiteral("user_goal_tutorial_identifier")));
    EXPECT_FALSE(d.userIDFA());
    EXPECT_FALSE(d.userGoalCourse());
}

TEST_F(UserDefaultsTest, RemoveAllValuesResetsExactlyTheLearnersValues) {
    UserDefaults& d = UserDefaults::standard();
    d.setFavoriteTutorials({127});
    d.setGoal(5);
    d.setShouldScheduleLocalNotification(true);
    d.setUserIDFA(QStringLiteral("idfa"));
    d.setReminderSet(true);
    d.setShowSignupUponLaunch(true);
    d.setProgressMigrated(true);
    d.setSetGoalShownAfterChapterEnd(true);
    d.setUserGoalCourse(147);
    d.setLocalNotificationPermissionsRequested(true);
    d.setAppVisitRegistered(true);
    d.setKeychainValuedMigrated(true);
    d.setOnboardingWasShown(true);
    d.setFavoriteTutorialsMigrated(true);

    // The nine learner values set above are cleared, while the five first-run and migration flags
    // (permissions requested, app visit, keychain, onboarding, favourites migrated) keep their
    // values.
    d.removeAllValues();
    UserDefaults::resetStandard(); // and it is on disk
    const UserDefaults& after = UserDefaults::standard();

    EXPECT_TRUE(after.favoriteTutorials().isEmpty());
    EXPECT_EQ(after.goal(), 0);
    EXPECT_FALSE(after.shouldScheduleLocalNotification());
    EXPECT_FALSE(after.userIDFA());
    EXPECT_FALSE(after.reminderSet());
    EXPECT_FALSE(after.showSignupUponLaunch());
    EXPECT_FALSE(after.progressMigrated());
    EXPECT_FALSE(after.setGoalShownAfterChapterEnd());
    EXPECT_FALSE(after.userGoalCourse());

    EXPECT_TRUE(after.localNotificationPermissionsRequested());
    EXPECT_TRUE(after.appVisitRegistered());
    EXPECT_TRUE(after.keychainValuedMigrated());
    EXPECT_TRUE(after.onboardingWasShown());
    EXPECT_TRUE(after.favoriteTutorialsMigrated());
}

TEST_F(UserDefaultsTest, BooleansAndIntegersReadLooselyStoredValues) {
    UserDefaults& d = UserDefaults::standard();
    // "YES" reads true and "4" reads 4; below, 0 reads false and 2.9 is cut to 2.
    d.setValue(QStringLiteral("reminder_set"), QStringLiteral("YES"));
    d.setValue(QStringLiteral("user_goal"), QStringLiteral("4"));
    EXPECT_TRUE(d.reminderSet());
    EXPECT_EQ(d.goal(), 4);
    d.setValue(QStringLiteral("reminder_set"), 0);
    d.setValue(QStringLiteral("user_goal"), 2.9);
    EXPECT_FALSE(d.reminderSet());
    EXPECT_EQ(d.goal(), 2);
}

TEST_F(UserDefaultsTest, ACorruptFileStartsEmptyAndIsReplacedWhole) {
    // The path comes from a live instance, which is then dropped so that the next standard() opens
    // the overwritten file.
    const QString path = UserDefaults::standard().filePath();
    UserDefaults::resetStandard();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Unparsable content makes the store start empty (goal 0), and the next write replaces the
        // file whole, so the goal of 2 reads back after another reset.
        file.write("{ not json");
    }
    UserDefaults& d = UserDefaults::standard();
    EXPECT_EQ(d.goal(), 0);
    d.setGoal(2);
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().goal(), 2);
}
