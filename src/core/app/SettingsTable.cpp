/*
 * Holds the settings table as constant arrays: three sections, each a header key plus a span of
 * rows that pair a title key with the Action a tap runs. Every lookup checks section and row
 * bounds and answers none, zero or empty outside the table, so callers may pass any indices. The
 * sibling row's title comes from SiblingApplication instead of the array, and the font sizes
 * depend on the device profile.
 */
#include "core/app/SettingsTable.h"

#include "core/app/SiblingApplication.h"

#include "core/style/Device.h"

#include <span>

namespace quillo {

namespace {
struct Row {
    const char* titleKey;
    SettingsTable::Action action;
};

using A = SettingsTable::Action;

// The sibling row's title is chosen by the installation; this one stands for it.
constexpr Row accountRows[] = {{"DownloadTavo", A::upgrade},
                               {"ChangePassword", A::changePassword},
                               {"SetGoal", A::setGoal},
                               {"EnableNotifications", A::none},
                               {"Logout", A::logout}};
constexpr Row shareRows[] = {{"Share With Friends", A::shareApp},
                             {"Follow us on Twitter", A::followOnTwitter},
                             {"Like us on Facebook", A::likeOnFacebook}};
constexpr Row contactRows[] = {{"Help", A::requestHelp},
                               {"Feedback", A::sendFeedback},
                               {"TermsAndConditions", A::openTermsAndConditions},
                               {"PrivacyPolicy", A::openPrivacyPolicy}};

struct Section {
    const char* headerKey;
    std::span<const Row> rows;
};

// The array is sized by numberOfSections, so more initializers than that constant fail to compile;
// rows can be added to a section freely and its count follows the span.
constexpr Section sections[SettingsTable::numberOfSections] = {
    {"Account", accountRows}, {"Share", shareRows}, {"Contact", contactRows}};

const Row* rowAt(qsizetype section, qsizetype row) {
    // Negative indices are rejected before indexing. For example, section 0 with row 5 is past the
    // five account rows and yields nullptr.
    if (section < 0 || section >= SettingsTable::numberOfSections || row < 0 ||
        row >= qsizetype(sections[section].rows.size()))
        return nullptr;
    return &sections[section].rows[std::size_t(row)];
}
} // namespace

qsizetype SettingsTable::numberOfRowsInSection(qsizetype section) {
    if (section < 0 || section >= numberOfSections)
        return 0;
    return qsizetype(sections[section].rows.size());
}

QString SettingsTable::headerTitleKey(qsizetype section) {
    if (section < 0 || section >= numberOfSections)
        return {};
    return QLatin1String(sections[section].headerKey);
}

QString SettingsTable::rowTitleKey(qsizetype section, qsizetype row, bool siblingInstalled) {
    if (isSiblingRow(section, row))
        return SiblingApplication::buttonTitleKey(SiblingApplication::Placement::settingsRow,
                                                  siblingInstalled);
    const Row* found = rowAt(section, row);
    return found ? QString(QLatin1String(found->titleKey)) : QString();
}

SettingsTable::Action SettingsTable::action(qsizetype section, qsizetype row) {
    const Row* found = rowAt(section, row);
    return found ? found->action : Action::none;
}

double SettingsTable::heightForHeaderInSection(qsizetype section) {
    // Every section other than 0, including out-of-range ones, gets the ordinary header height.
    return section == 0 ? accountHeaderHeight : headerHeight;
}

double SettingsTable::heightForFooterInSection(qsizetype section) {
    // With three sections only section 2 gets the footer; every other index, valid or not, gets 0.
    return section == numberOfSections - 1 ? footerHeight : 0;
}

double SettingsTable::headerFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 15 : 10.5;
}

double SettingsTable::emailFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 18 : 14;
}

double SettingsTable::rowTitleFontSize(const DeviceProfile& profile) {
    // Tests for a phone, where the two sizes above test for a tablet, so a profile for which
    // iPhone is false gets 16.
    return Device::iPhone(profile) ? 14 : 16;
}

} // namespace quillo
