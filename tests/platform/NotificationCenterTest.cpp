/*
 * Checks that a NotificationCenter delivers each post synchronously, and only to observers of that
 * name, in the order they were added, passing the posted object along. It also checks that an
 * Observer token ends its registration when destroyed, reset or moved from. Observers added or
 * removed during a post change nothing for a post already under way, and a token may outlive its
 * centre.
 */
#include "core/platform/NotificationCenter.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace quillo;

TEST(NotificationCenter, DeliversSynchronouslyInRegistrationOrderWithTheObject) {
    NotificationCenter center;
    QStringList calls;
    auto first = center.addObserver(QStringLiteral("userLoggedIn"), [&](const Notification& n) {
        // std::any_cast<QString> throws if the object is not a QString; the post below passes a
        // QString, so it succeeds.
        calls << QStringLiteral("first:") + std::any_cast<QString>(n.object);
    });
    // This observer listens for another name, so it must not appear in calls even though it was
    // added between the two that do.
    auto other = center.addObserver(QStringLiteral("userLoggedOut"),
                                    [&](const Notification&) { calls << QStringLiteral("other"); });
    auto second = center.addObserver(QStringLiteral("userLoggedIn"), [&](const Notification&) {
        calls << QStringLiteral("second");
    });
    center.post(QStringLiteral("userLoggedIn"), QStringLiteral("x"));
    // The result "first:x" then "second" shows the object "x" reached the observer and that
    // delivery followed the order of addObserver.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("first:x"), QStringLiteral("second")}));
}

TEST(NotificationCenter, AnObserverTokenUnregistersWhenDestroyed) {
    NotificationCenter center;
    int count = 0;
    {
        auto token = center.addObserver(QStringLiteral("n"), [&](const Notification&) { ++count; });
        center.post(QStringLiteral("n"));
    }
    // The token was destroyed at the closing brace, so this post reaches nobody and count stays at
    // 1.
    center.post(QStringLiteral("n"));
    EXPECT_EQ(count, 1);

    auto moved = center.addObserver(QStringLiteral("n"), [&](const Notification&) { ++count; });
    NotificationCenter::Observer target = std::move(moved);
    center.post(QStringLiteral("n"));
    target.reset();
    center.post(QStringLiteral("n"));
    // Count ends at 2: one delivery at the first post and none after reset. The move left a single
    // live registration, which the target's reset removed.
    EXPECT_EQ(count, 2);
}

TEST(NotificationCenter, ObserversMayRemoveAndAddObserversWhileAPostRuns) {
    NotificationCenter center;
    QStringList calls;
    NotificationCenter::Observer second;
    NotificationCenter::Observer late;
    auto first = center.addObserver(QStringLiteral("n"), [&](const Notification&) {
        calls << QStringLiteral("first");
        second.reset(); // removed before its turn: not called
        // An observer added during the post is not called by that post either, so calls holds only
        // "first".
        late = center.addObserver(QStringLiteral("n"),
                                  [&](const Notification&) { calls << QStringLiteral("late"); });
    });
    second = center.addObserver(QStringLiteral("n"),
                                [&](const Notification&) { calls << QStringLiteral("second"); });
    center.post(QStringLiteral("n"));
    EXPECT_EQ(calls, QStringList{QStringLiteral("first")});
}

TEST(NotificationCenter, ATokenOutlivingItsCentreIsHarmless) {
    NotificationCenter::Observer token;
    {
        NotificationCenter center;
        // The centre is destroyed at the closing brace while this token still refers to it. The
        // reset after it must not touch the destroyed centre, and reaching SUCCEED without a crash
        // is the check.
        token = center.addObserver(QStringLiteral("n"), [](const Notification&) {});
    }
    token.reset();
    SUCCEED();
}
