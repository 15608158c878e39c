#pragma once

#include "core/platform/NotificationCenter.h"

#include <QString>

namespace quillo {

// Why "userLoggedOut" was posted, carried as its object.
enum class LogoutReason {
    // The learner confirmed the logout: everything of theirs on the device goes.
    learnerConfirmed,
    // A logout nobody asked for: no stored sign-in at launch or on return to the foreground, or a
    // sign-in the backend no longer accepts. Progress not yet sent stays for the learner's next
    // sign-in.
    signInLost,
};

// Names of the application-wide notifications.
class NotificationsConstants {
public:
    static QString login() { return QStringLiteral("userLoggedIn"); }
    // Object: the LogoutReason, e.g. post(logout(), LogoutReason::signInLost).
    static QString logout() { return QStringLiteral("userLoggedOut"); }
    // A logout without a reason counts as one nobody asked for, so that nothing the learner has
    // not sent is lost to a poster that forgot it.
    static LogoutReason logoutReason(const Notification& notification) {
        const auto* reason = std::any_cast<LogoutReason>(&notification.object);
        return reason ? *reason : LogoutReason::signInLost;
    }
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
