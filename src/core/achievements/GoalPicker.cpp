/*
 * Holds the goal picker's four options and the selected row, and computes the event properties,
 * subtitle, close-button and logo visibility the screen needs. setupOptions must run before select
 * or selectUserGoal, because both check rows against the options list; with an empty list every
 * selection stays none, since even row 0 fails the bounds check.
 */
#include "core/achievements/GoalPicker.h"

#include "core/constants/AnalyticsConstants.h"
#include "core/platform/Localization.h"
#include "core/style/Device.h"

namespace quillo {

void GoalPicker::setupOptions() {
    const std::pair<const char*, qint64> rows[] = {
        {"Casual", 5}, {"Regular", 10}, {"Pro", 15}, {"Insane", 20}};
    for (const auto& [key, duration] : rows)
        m_options.append(
            UserGoal(Localization::localizedString(QString::fromLatin1(key)), duration));
}

std::optional<UserGoal> GoalPicker::userGoal() const {
    if (!m_selectedRow)
        return std::nullopt;
    // at() is reached only with a row set by select or selectUserGoal, both of which keep it
    // within the options.
    return m_options.at(*m_selectedRow);
}

void GoalPicker::select(qsizetype row) {
    if (row >= 0 && row < m_options.size())
        m_selectedRow = row;
}

void GoalPicker::selectUserGoal(const std::optional<qint64>& goal) {
    if (goal) {
        for (qsizetype row = 0; row < m_options.size(); ++row) {
            if (m_options[row].duration() == *goal) {
                m_selectedRow = row;
                break;
            }
        }
    }
    // Example: goal 12 matches no option, so with no earlier choice row 0, "Casual", is taken;
    // goal 15 picks row 2 instead.
    if (!m_selectedRow)
        select(0);
}

QVariantMap GoalPicker::eventProperties(const UserGoal& chosen, bool userHasGoal,
                                        const std::optional<QString>& source) {
    QVariantMap properties{{AnalyticsConstants::duration(), chosen.duration()},
                           {AnalyticsConstants::update(), AnalyticsConstants::flag(userHasGoal)}};
    if (source)
        properties.insert(AnalyticsConstants::source(), *source);
    return properties;
}

QString GoalPicker::subtitle(const UserGoal& option) {
    return Localization::localizedFormat(QStringLiteral("xMinPerDay"), {option.duration()});
}

bool GoalPicker::closeButtonHidden(bool presented, bool inNavigationController,
                                   bool hideCloseButton) {
    return !presented || inNavigationController || hideCloseButton;
}

bool GoalPicker::showsLogo(bool inNavigationController, const DeviceProfile& p) {
    // The logo is hidden only for that phone inside a navigation controller; every other
    // combination shows it.
    return !(Device::iPhone4S(p) && inNavigationController);
}

} // namespace quillo
