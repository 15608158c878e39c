#pragma once

#include "gui/screens/SettingsTableViewCell.h"

#include "gui/achievements/SetGoalViewController.h"
#include "gui/browse/LMRTableView.h"
#include "gui/kit/LMRViewController.h"

#include "core/app/ReminderSwitch.h"
#include "core/app/SettingsFlow.h"
#include "core/app/SettingsGoalFlow.h"

#include <QPointer>

#include <memory>

namespace quillo {

class LMRSwitch;

// The settings tab: one grouped table on the table background. The first section's header shows
// the drawn avatar over the learner's e-mail address, the other headers only their title in
// capitals, and the last section's footer the version and legal line. SettingsTable lists the
// rows and what each runs; SettingsFlow, ReminderSwitch and SettingsGoalFlow carry it out, and
// this screen only presents. Rows show their title in medium grey, the sibling row in the accent
// colour; the reminder row shows its switch set to "reminder_set" and does nothing when tapped.
//
// Each appearance re-reads the notification permission (clearing "reminder_set" while it is
// missing or refused) and reloads the table, and each arrival on screen is tracked as the screen
// "settings". From its view's loading on, the screen reloads on "userLoggedIn" and turns the
// reminder switch off on "notificationPermissionsDeclined".
//
// It opens the goal picker and answers it: pushed with the tab bar hidden on a phone, as a form
// sheet on a tablet, where Escape closes it as its close button does.
//
// Object names for tests: "settingsTable", "settingsSectionTitle<section>", "settingsAvatar",
// "settingsEmail", "settingsVersion", "settingsLegal"; rows as SettingsTableViewCell names them.
class SettingsViewController : public LMRViewController,
                               public LMRTableViewDataSource,
                               public SetGoalViewControllerDelegate,
                               public SettingsTableViewCellDelegate {
    Q_OBJECT
public:
    static constexpr int sectionTitleInset = 16;
    static constexpr int sectionTitleBottomInset = 6;
    static constexpr int avatarCentreAboveMiddle = 16;
    static constexpr int emailSpacing = 8;
    static constexpr double footerFontSize = 10;
    static constexpr int footerSideMargin = 8;
    static constexpr int versionTopInset = 8;
    static constexpr int legalSpacing = 4;
    static inline const QString cellIdentifier = QStringLiteral("SettingsTableViewCell");

    explicit SettingsViewController(QWidget* parent = nullptr);
    ~SettingsViewController() override;

    LMRTableView* tableView() const { return m_tableView; }
    // The goal picker while it is held.
    SetGoalViewController* setGoalViewController() const { return m_setGoalViewController; }
    // The reminder row's switch, from the row's first display on.
    LMRSwitch* notificationSwitch() const;

    // LMRTableViewDataSource.
    qsizetype numberOfSectionsInTableView(LMRTableView* tableView) override;
    qsizetype numberOfRowsInSection(LMRTableView* tableView, qsizetype section) override;
    LMRTableViewCell* cellForRowAtIndexPath(LMRTableView* tableView,
                                            const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(LMRTableView* tableView, const IndexPath& indexPath) override;
    LMRTableViewHeaderFooterView* viewForHeaderInSection(LMRTableView* tableView,
                                                         qsizetype section) override;
    double heightForHeaderInSection(LMRTableView* tableView, qsizetype section) override;
    LMRTableViewHeaderFooterView* viewForFooterInSection(LMRTableView* tableView,
                                                         qsizetype section) override;
    double heightForFooterInSection(LMRTableView* tableView, qsizetype section) override;
    void willDisplayCell(LMRTableView* tableView, LMRTableViewCell* cell,
                         const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(LMRTableView* tableView, const IndexPath& indexPath) override;

    // SetGoalViewControllerDelegate.
    QString sourceScreen() override;
    void setGoal(qint64 lessonsPerDay) override;
    void dontSetGoal() override;
    bool dismissButtonHidden() override { return true; }

    // SettingsTableViewCellDelegate: only the reminder row's switch counts.
    void switchChangedValueWithSwitcher(LMRSwitch* switcher) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    class FlowView;

    // The share sheet; on a tablet a popover anchored to the selected row's title.
    void presentShareSheet(const QString& text);
    void showGoalPicker(bool formSheet);
    void dismissSetGoal(std::function<void()> closed);

    std::shared_ptr<FlowView> m_flowView;
    SettingsFlow m_flow;
    ReminderSwitch m_reminderSwitch;
    SettingsGoalFlow m_goalFlow;
    LMRTableView* m_tableView = nullptr;
    QPointer<SetGoalViewController> m_setGoalViewController;
    QPointer<LMRSwitch> m_notificationSwitch;
    // The row a tap last selected, whose action runs now.
    QPointer<SettingsTableViewCell> m_selectedRow;
};

} // namespace quillo
