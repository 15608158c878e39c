#pragma once

#include "core/style/DeviceProfile.h"

#include <QString>

namespace quillo {

// The settings screen's table: three sections of rows, each row with its title and the action a
// tap on it runs.
//
//   section 0 "Account":  sibling application, "ChangePassword", "SetGoal", the reminder (a
//                         switch, no tap action), "Logout"
//   section 1 "Share":    "Share With Friends", "Follow us on Twitter", "Like us on Facebook"
//   section 2 "Contact":  "Help", "Feedback", "TermsAndConditions", "PrivacyPolicy"
//
// Only the first section has a header taller than a title (the avatar and the learner's e-mail
// address) and only the last a footer (the version and legal line).
class SettingsTable {
public:
    enum class Action {
        none,
        upgrade,
        changePassword,
        setGoal,
        logout,
        shareApp,
        followOnTwitter,
        likeOnFacebook,
        requestHelp,
        sendFeedback,
        openTermsAndConditions,
        openPrivacyPolicy,
    };

    static constexpr qsizetype numberOfSections = 3;
    static constexpr double rowHeight = 48;
    static constexpr double accountHeaderHeight = 180;
    static constexpr double headerHeight = 42;
    static constexpr double footerHeight = 48;

    // 5, 3 and 4; 0 outside the table.
    static qsizetype numberOfRowsInSection(qsizetype section);
    // The localisation key of the section's header title; empty outside the table.
    static QString headerTitleKey(qsizetype section);
    // The localisation key of the row's title, the sibling row's by whether the sibling
    // application can be opened ("OpenTavo" or "DownloadTavo"). Empty outside the table.
    static QString rowTitleKey(qsizetype section, qsizetype row, bool siblingInstalled);
    // What a tap on the row runs; none for the reminder row and outside the table.
    static Action action(qsizetype section, qsizetype row);

    static bool isSiblingRow(qsizetype section, qsizetype row) { return section == 0 && row == 0; }
    static bool isReminderRow(qsizetype section, qsizetype row) { return section == 0 && row == 3; }

    static double heightForHeaderInSection(qsizetype section);
    // Only the last section has one; the others 0.
    static double heightForFooterInSection(qsizetype section);

    // 15 on a tablet, 10.5 otherwise.
    static double headerFontSize(const DeviceProfile& profile = DeviceProfile::current());
    // 18 on a tablet, 14 otherwise.
    static double emailFontSize(const DeviceProfile& profile = DeviceProfile::current());
    // The row title: 16 unless on a phone, 14 there.
    static double rowTitleFontSize(const DeviceProfile& profile = DeviceProfile::current());
};

} // namespace quillo
