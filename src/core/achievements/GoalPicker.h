#pragma once

#include "core/achievements/UserGoal.h"

#include "core/style/DeviceProfile.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quillo {

// The goal setting screen without its views: the four options, the one chosen, the event a
// confirmation sends, and where the screen shows its logo and close button.
class GoalPicker {
public:
    // Appends the four options in row order: "Casual" 5, "Regular" 10, "Pro" 15, "Insane" 20.
    void setupOptions();
    const QList<UserGoal>& options() const { return m_options; }

    // The chosen option's row; none until something is chosen.
    std::optional<qsizetype> selectedRow() const { return m_selectedRow; }
    std::optional<UserGoal> userGoal() const;
    // The learner tapped a row; a row outside the options changes nothing.
    void select(qsizetype row);
    // The preselection from the learner's goal: the first option with that goal replaces any
    // choice; a goal that matches none keeps the choice, and without a choice row 0 is taken.
    void selectUserGoal(const std::optional<qint64>& goal);

    // The properties of the "set_goal" event that confirms the option: "duration", "update"
    // ("true" when the learner already has a goal) and, with a presenter, its "source".
    static QVariantMap eventProperties(const UserGoal& chosen, bool userHasGoal,
                                       const std::optional<QString>& source);

    // The localised row subtitle: "xMinPerDay" filled with the option's goal. Whatever the key's
    // name says, the goal counts lessons a day, and so does the text.
    static QString subtitle(const UserGoal& option);

    // The close button shows only for a modal presentation outside a navigation controller, and
    // not when the presenter hides it.
    static bool closeButtonHidden(bool presented, bool inNavigationController,
                                  bool hideCloseButton);
    // The 480-point-high phone has no room for the logo inside a navigation controller.
    static bool showsLogo(bool inNavigationController,
                          const DeviceProfile& p = DeviceProfile::current());

private:
    QList<UserGoal> m_options;
    std::optional<qsizetype> m_selectedRow;
};

} // namespace quillo
