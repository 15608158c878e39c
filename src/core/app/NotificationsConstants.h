/*
 * Gives the names under which application-wide notifications are posted and observed, so a poster
 * and its observers share one string per event. Each call builds the same string again; the method
 * names, not the strings, are what callers should use.
 */
#pragma once

#include <QString>

namespace quillo {

// Names of the application-wide notifications.
class NotificationsConstants {
public:
    static QString login() { return QStringLiteral("userLoggedIn"); }
    static QString logout() { return QStringLiteral("userLoggedOut"); }
    // Object: the course.
    static QString tutorialProgress() { return QStringLiteral("tutorialProgressWasFetched"); }
    static QString favoriteTutorial() { return QStringLiteral("tutorialWasAddedToFavorites"); }
    static QString unfavoriteTutorial() {
        return QStringLiteral("tutorialWasRemovedFromFavorites");
    }
    static QString notificationPermissionsDeclined() {
        return QStringLiteral("notificationPermissionsDeclined");
    }
    static QString onboardingWasShown() { return QStringLiteral("onboardginWasShown"); }
    static QString ABLoaded() { return QStringLiteral("ABLoaded"); }
};

} // namespace quillo
