#pragma once

#include "gui/kit/LMRViewController.h"
#include "gui/kit/WeakDelegate.h"

#include "core/achievements/GoalPicker.h"

#include <QList>

class QBoxLayout;
class QLabel;

namespace quillo {

class LMRButton;
class OptionTableViewCell;
class RoundedCardView;

// The screen that opened the goal picker. It saves the chosen goal and closes the picker.
class SetGoalViewControllerDelegate {
public:
    virtual ~SetGoalViewControllerDelegate() = default;
    // The presenter's analytics screen name, sent as "source" with "set_goal".
    virtual QString sourceScreen() = 0;
    // The learner confirmed this goal, in lessons a day.
    virtual void setGoal(qint64 lessonsPerDay) = 0;
    // The learner declined ("DontSetGoal") or closed the screen.
    virtual void dontSetGoal() = 0;
    // True hides "DontSetGoal" for the life of the screen; asked once, when the view loads.
    virtual bool dismissButtonHidden() = 0;
};

// The goal picker: a trophy, "SetYourGoal" and four options of lessons a day in a rounded table,
// over "DontSetGoal" and the blue "SetGoal" button; a cross at the top right when the screen is
// presented on its own. The screen saves nothing: it tells its delegate (held weakly) the goal
// chosen or the refusal, and never closes itself.
//
// While someone is logged in, the learner's goal is read from the backend first and its option
// preselected; a failed read shows nothing and preselects from the goal already known. Until the
// read completes nothing is selected unless the learner taps a row, and "SetGoal" does nothing
// without a selection.
//
// A presenter makes it, sets the delegate (and, if it wants, hides the close button) and then
// pushes or presents it.
//
// Object names for tests: "setGoalLogo", "setGoalTitle", "setGoalTable", "setGoalOption<row>",
// "setGoalButton", "dontSetGoalButton", "setGoalCloseButton".
class SetGoalViewController : public LMRViewController {
    Q_OBJECT
public:
    static constexpr double tableBorderWidth = 2;
    static constexpr double tableCornerRadius = 8;
    static constexpr double setGoalFontSize = 18;
    static constexpr double dontSetGoalFontSize = 14;
    static constexpr int closeButtonInset = 24;
    // The platform's default margins of a plain container.
    static constexpr int containerMargin = 8;

    explicit SetGoalViewController(QWidget* parent = nullptr);

    SetGoalViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SetGoalViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    bool hideCloseButton() const { return m_hideCloseButton; }
    // Set before the view loads.
    void setHideCloseButton(bool hide) { m_hideCloseButton = hide; }

    const GoalPicker& picker() const { return m_picker; }

    // "SetGoal": tracks "set_goal" and hands the chosen goal to the delegate.
    void setGoal();
    // "DontSetGoal" and the close button.
    void dontSetGoal();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void deviceProfileDidChange(const DeviceProfile& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The preselection from the learner's goal, then the rows show it.
    void selectUserGoal();
    void tableDidSelectRow(qsizetype row);
    void reloadData();
    void placeCloseButton();
    // The widths, fonts and spacings that depend on the device.
    void applyDeviceLook();

    WeakDelegate<SetGoalViewControllerDelegate> m_delegate;
    bool m_hideCloseButton = false;
    GoalPicker m_picker;

    QLabel* m_logoImageView = nullptr;
    QLabel* m_titleLabel = nullptr;
    RoundedCardView* m_tableView = nullptr;
    QList<OptionTableViewCell*> m_cells;
    QBoxLayout* m_contentLayout = nullptr;
    LMRButton* m_setGoalButton = nullptr;
    LMRButton* m_dontSetGoalButton = nullptr;
    LMRButton* m_closeButton = nullptr;
};

} // namespace quillo
