#pragma once

#include "gui/browse/LMRTableView.h"
#include "gui/kit/WeakDelegate.h"

class QLabel;

namespace quillo {

class LMRActivityIndicatorView;
class LMRSwitch;

// Told when the learner changes the switch of a settings row.
class SettingsTableViewCellDelegate {
public:
    virtual ~SettingsTableViewCellDelegate() = default;
    virtual void switchChangedValueWithSwitcher(LMRSwitch* switcher) = 0;
};

// The one row of the settings table: the title at the left, 16 points in, and at the right, 16
// points in, a switch, a secondary text and an activity indicator, each hidden unless the screen
// shows it. The title is in the medium font, 14 points on a phone and 16 elsewhere. Focus from the
// keyboard shows as a ring; Space or Return selects the row as a click does. The learner's changes
// of the switch go to the delegate (held weakly). Reuse empties the texts, turns the switch off
// without animation, forgets the delegate and makes the row highlight when pressed again.
//
// Object names for tests: "settingsRowTitle", "settingsRowSwitch", "settingsRowSecondaryLabel",
// "settingsRowActivityIndicator".
class SettingsTableViewCell : public LMRTableViewCell {
    Q_OBJECT
public:
    static constexpr int horizontalInset = 16;
    static constexpr int spacing = 8;

    explicit SettingsTableViewCell(QWidget* parent = nullptr);

    SettingsTableViewCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SettingsTableViewCellDelegate* delegate) { m_delegate.set(delegate); }
    LMRSwitch* selectionSwitch() const { return m_selectionSwitch; }
    QLabel* label() const { return m_label; }
    QLabel* secondaryLabel() const { return m_secondaryLabel; }
    LMRActivityIndicatorView* activityIndicator() const { return m_activityIndicator; }

    // Whether a press highlights the row (the selection style default, grey) or not (none).
    void setHighlightsWhenPressed(bool highlights);

    void prepareForReuse() override;

private:
    void switched();

    WeakDelegate<SettingsTableViewCellDelegate> m_delegate;
    LMRSwitch* m_selectionSwitch;
    QLabel* m_label;
    QLabel* m_secondaryLabel;
    LMRActivityIndicatorView* m_activityIndicator;
};

} // namespace quillo
