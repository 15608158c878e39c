/*
 * Tests User alone: how identity claims replace identifier and email, how favourite course
 * identifiers are kept in user defaults and announced through the notification centre, and what
 * removeInfo clears. Each test builds its own local User and sets any stored favourites it relies
 * on.
 */
#include "core/backend/User.h"
#include "core/achievements/Badge.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/NotificationCenter.h"
#include "core/platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QJsonObject>

using namespace quillo;

class UserTest : public test::IsolatedTest {};

// A claim that is missing, null or not a string empties its field: the numeric sub 42 leaves no
// identifier, and the name set separately survives every update.
TEST_F(UserTest, ClaimsFillIdentifierAndEmailOrEmptyThem) {
    User user;
    user.setName(QStringLiteral("Ada"));
    user.updateFrom(QJsonObject{{"sub", "auth0|1"}, {"email", "ada@example.com"}});
    EXPECT_EQ(user.identifier(), QStringLiteral("auth0|1"));
    EXPECT_EQ(user.email(), QStringLiteral("ada@example.com"));
    user.updateFrom(QJsonObject{{"sub", "auth0|2"}});
    EXPECT_EQ(user.identifier(), QStringLiteral("auth0|2"));
    EXPECT_FALSE(user.email());
    user.updateFrom(QJsonObject{{"sub", 42}, {"email", QJsonValue::Null}});
    EXPECT_FALSE(user.identifier());
    EXPECT_FALSE(user.email());
    EXPECT_EQ(user.name(), QStringLiteral("Ada")); // other fields stay
}

// favoriteTutorial appends 147 after the stored 127 only once, yet posts on both calls.
// unfavoriteTutorial posts twice even though the second call removes nothing.
TEST_F(UserTest, FavouritesAreStoredOnceAndAlwaysAnnounced) {
    const auto course = std::make_shared<LMRTutorial>(QJsonObject{{"id", 147}});
    QStringList posted;
    auto added = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::favoriteTutorial(), [&](const Notification& n) {
            posted << QStringLiteral("added");
            // The notification carries the same shared pointer that was passed in, so the pointers
            // compare equal.
            EXPECT_EQ(std::any_cast<std::shared_ptr<LMRTutorial>>(n.object), course);
        });
    auto removed = NotificationCenter::defaultCenter().addObserver(
        NotificationsConstants::unfavoriteTutorial(),
        [&](const Notification&) { posted << QStringLiteral("removed"); });

    UserDefaults::standard().setFavoriteTutorials({127});
    User user;
    user.favoriteTutorial(course);
    user.favoriteTutorial(course);
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), (QList<qint64>{127, 147}));
    user.unfavoriteTutorial(course);
    user.unfavoriteTutorial(course); // not a favourite any more: unchanged, still announced
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), QList<qint64>{127});
    EXPECT_EQ(posted, (QStringList{"added", "added", "removed", "removed"}));
}

// Every field set here is cleared, while favourites survive because they live in user defaults
// rather than in the user.
TEST_F(UserTest, RemoveInfoEmptiesTheUserButKeepsFavourites) {
    UserDefaults::standard().setFavoriteTutorials({127});
    User user;
    user.updateFrom(QJsonObject{{"sub", "s"}, {"email", "e"}});
    user.setName(QStringLiteral("n"));
    user.setPictureURL(QUrl(QStringLiteral("https://example.com/p.png")));
    user.setGoal(3);
    user.setPrivatePusherChannel(QStringLiteral("private-user-s"));
    user.setPendingBadges({std::make_shared<Badge>(), std::make_shared<Badge>()});
    EXPECT_EQ(user.pendingBadges().size(), 2);
    user.removeInfo();
    EXPECT_FALSE(user.identifier());
    EXPECT_FALSE(user.email());
    EXPECT_FALSE(user.name());
    EXPECT_FALSE(user.pictureURL());
    EXPECT_FALSE(user.goal());
    EXPECT_FALSE(user.privatePusherChannel());
    EXPECT_TRUE(user.pendingBadges().isEmpty());
    EXPECT_EQ(UserDefaults::standard().favoriteTutorials(), QList<qint64>{127});
}
