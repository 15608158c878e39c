/*
 * Runs the settings screen: a table whose counts, heights and title keys all come from
 * SettingsTable, with headers and the footer built anew on each request and every row configured
 * in willDisplayCell. Row selections go to SettingsFlow, the reminder switch to ReminderSwitch and
 * the goal picker's answers to SettingsGoalFlow; all three are given the shared FlowView and reach
 * the screen only through it. loadView has to run before viewDidLoad, which uses the table it
 * makes. The reminder switch, the selected row and the goal picker are caught as they appear and
 * held through QPointer, so each reads as null once destroyed.
 */
#include "gui/screens/SettingsViewController.h"

#include "gui/screens/LMRSettingsAvatar.h"

#include "gui/browse/CourseLabels.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRActivityIndicatorView.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRShareSheetViewController.h"
#include "gui/kit/LMRSwitch.h"

#include "core/analytics/AnalyticsService.h"
#include "core/app/Application.h"
#include "core/app/SettingsTable.h"
#include "core/backend/User.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/InfoGuru.h"
#include "core/constants/NotificationsConstants.h"
#include "core/platform/Localization.h"
#include "core/platform/UserDefaults.h"
#include "core/style/Device.h"

#include <QBoxLayout>
#include <QLabel>

namespace quillo {

namespace {
// The platform's light grey, in which section titles and the footer are written.
Color systemLightGray() {
    return Color::white(2.0 / 3);
}

// A section's header: its title in capitals at the bottom left; the first section's also holds
// the avatar and the learner's e-mail address, centred above the title.
class SectionHeaderView : public LMRTableViewHeaderFooterView {
public:
    SectionHeaderView(qsizetype section, const QString& title) {
        setAutoFillBackground(true);
        QPalette background = palette();
        background.setColor(QPalette::Window, Colors::qcolor(Color::tableViewBackgroundColor()));
        setPalette(background);
        m_title = CourseLabels::plainLabel(QStringLiteral("settingsSectionTitle%1").arg(section),
                                           Font::mediumWithSize(SettingsTable::headerFontSize()),
                                           systemLightGray(), this);
        m_title->setText(title.toUpper());
        // Only section 0 makes the avatar and e-mail; other headers leave both pointers null,
        // which resizeEvent checks before laying them out.
        if (section != 0)
            return;
        m_avatar = new LMRSettingsAvatar(this);
        m_avatar->setObjectName(QStringLiteral("settingsAvatar"));
        m_email = CourseLabels::plainLabel(QStringLiteral("settingsEmail"),
                                           Font::mediumWithSize(SettingsTable::emailFontSize()),
                                           Color::mediumGray(), this);
        m_email->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_email->setText(User::shared()->email().value_or(QString()));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        LMRTableViewHeaderFooterView::resizeEvent(event);
        const QSize title = m_title->sizeHint();
        // The title sits 6 above the bottom edge and 16 in from each side: in a header 40 high
        // with a title 17 high, it spans y 17 to 33.
        m_title->setGeometry(
            SettingsViewController::sectionTitleInset,
            height() - SettingsViewController::sectionTitleBottomInset - title.height(),
            width() - 2 * SettingsViewController::sectionTitleInset, title.height());
        if (!m_avatar)
            return;
        QRect avatar(QPoint(), m_avatar->size());
        // The avatar's centre is half-way across and 16 above the middle, so in a 320 by 200
        // header it lands at (160, 84).
        avatar.moveCenter(
            QPoint(width() / 2, height() / 2 - SettingsViewController::avatarCentreAboveMiddle));
        m_avatar->setGeometry(avatar);
        // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row
        // below the avatar, and the e-mail starts emailSpacing further down.
        m_email->setGeometry(0, avatar.bottom() + 1 + SettingsViewController::emailSpacing, width(),
                             m_email->sizeHint().height());
    }

private:
    QLabel* m_title = nullptr;
    LMRSettingsAvatar* m_avatar = nullptr;
    QLabel* m_email = nullptr;
};

// The last section's footer: the version over the legal line, centred.
class FooterView : public LMRTableViewHeaderFooterView {
public:
    FooterView() {
        const Font font = Font::mediumWithSize(SettingsViewController::footerFontSize);
        m_version = CourseLabels::plainLabel(QStringLiteral("settingsVersion"), font,
                                             systemLightGray(), this);
        m_version->setText(InfoGuru::getAppVersionFormatted());
        m_legal = CourseLabels::plainLabel(QStringLiteral("settingsLegal"), font, systemLightGray(),
                                           this);
        m_legal->setText(InfoGuru::getAppCopyright());
        for (QLabel* label : {m_version, m_legal})
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        LMRTableViewHeaderFooterView::resizeEvent(event);
        const int margin = SettingsViewController::footerSideMargin;
        const int versionHeight = m_version->sizeHint().height();
        m_version->setGeometry(margin, SettingsViewController::versionTopInset,
                               width() - 2 * margin, versionHeight);
        // bottom() + 1 is the first row under the version, so the legal line starts legalSpacing
        // below it.
        m_legal->setGeometry(
            margin, m_version->geometry().bottom() + 1 + SettingsViewController::legalSpacing,
            width() - 2 * margin, m_legal->sizeHint().height());
    }

private:
    QLabel* m_version;
    QLabel* m_legal;
};
} // namespace

// The screen as its flows see it. The flows hold this weakly and the screen owns it, so once the
// screen is gone they find nothing; the guard covers the screen's own destruction.
class SettingsViewController::FlowView final : public SettingsView {
public:
    explicit FlowView(SettingsViewController* screen) : m_screen(screen) {}

    void openWebsiteWithUrl(const QUrl& url) override {
        if (m_screen)
            m_screen->openWebsiteWithUrl(url);
    }
    void presentShareSheet(const QString& text) override {
        if (m_screen)
            m_screen->presentShareSheet(text);
    }
    void setReminderSwitchOn(bool on, bool animated) override {
        // The switch exists only once the reminder row has been displayed, so a call before that
        // changes nothing.
        if (m_screen && m_screen->m_notificationSwitch)
            m_screen->m_notificationSwitch->setOn(on, animated);
    }
    void showGoalPicker(bool formSheet) override {
        if (m_screen)
            m_screen->showGoalPicker(formSheet);
    }
    void dismissSetGoal(std::function<void()> closed) override {
        if (m_screen)
            m_screen->dismissSetGoal(std::move(closed));
    }
    AlertPresenter* goalPicker() override {
        // Null also while no picker is held, including after one was deleted because there was
        // nowhere to push it.
        return m_screen ? m_screen->m_setGoalViewController.data() : nullptr;
    }

protected:
    void showAlert(const Alert& alert) override {
        if (m_screen)
            m_screen->presentAlert(alert);
    }

private:
    QPointer<SettingsViewController> m_screen;
};

// m_flowView is declared before the three flows, so it is built first and each flow receives a
// constructed pointer; reordering those members would hand the flows an object not yet
// constructed.
SettingsViewController::SettingsViewController(QWidget* parent)
    : LMRViewController(parent), m_flowView(std::make_shared<FlowView>(this)), m_flow(m_flowView),
      m_reminderSwitch(m_flowView), m_goalFlow(m_flowView) {
    setObjectName(QStringLiteral("settingsViewController"));
}

LMRSwitch* SettingsViewController::notificationSwitch() const {
    return m_notificationSwitch;
}

SettingsViewController::~SettingsViewController() = default;

void SettingsViewController::loadView() {
    m_tableView = new LMRTableView(this);
    m_tableView->setObjectName(QStringLiteral("settingsTable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);
}

void SettingsViewController::viewDidLoad() {
    m_tableView->setBackgroundColor(Colors::qcolor(Color::tableViewBackgroundColor()));
    m_tableView->setSeparatorColor(Colors::qcolor(Color::border()));
    // cellForRowAtIndexPath dequeues by this identifier and willDisplayCell casts to
    // SettingsTableViewCell, so both depend on this registration.
    m_tableView->registerCellClass<SettingsTableViewCell>(cellIdentifier);
    m_tableView->setDataSource(this);
    // The handler uses m_tableView, which exists only after loadView.
    observe(NotificationsConstants::login(),
            [this](const Notification&) { m_tableView->reloadData(); });
    observe(NotificationsConstants::notificationPermissionsDeclined(),
            [this](const Notification&) { m_reminderSwitch.permissionsDeclined(); });
}

void SettingsViewController::viewWillAppear(bool) {
    // Runs before the reload because willDisplayCell sets the reminder switch from the stored
    // reminderSet value, which this call may clear.
    ReminderSwitch::screenWillAppear();
    m_tableView->reloadData();
}

void SettingsViewController::viewDidAppear(bool) {
    AnalyticsService::trackScreen(AnalyticsConstants::settingsScreen());
}

qsizetype SettingsViewController::numberOfSectionsInTableView(LMRTableView*) {
    return SettingsTable::numberOfSections;
}

qsizetype SettingsViewController::numberOfRowsInSection(LMRTableView*, qsizetype section) {
    return SettingsTable::numberOfRowsInSection(section);
}

LMRTableViewCell* SettingsViewController::cellForRowAtIndexPath(LMRTableView* tableView,
                                                                const IndexPath&) {
    // Every row is the same cell class; what it shows is set in willDisplayCell, so nothing is
    // configured here.
    return tableView->dequeueReusableCell(cellIdentifier);
}

double SettingsViewController::heightForRowAtIndexPath(LMRTableView*, const IndexPath&) {
    return SettingsTable::rowHeight;
}

LMRTableViewHeaderFooterView* SettingsViewController::viewForHeaderInSection(LMRTableView*,
                                                                             qsizetype section) {
    return new SectionHeaderView(
        section, Localization::localizedString(SettingsTable::headerTitleKey(section)));
}

double SettingsViewController::heightForHeaderInSection(LMRTableView*, qsizetype section) {
    return SettingsTable::heightForHeaderInSection(section);
}

LMRTableViewHeaderFooterView* SettingsViewController::viewForFooterInSection(LMRTableView*,
                                                                             qsizetype section) {
    // Sections without a positive footer height get no footer view at all.
    return SettingsTable::heightForFooterInSection(section) > 0 ? new FooterView : nullptr;
}

double SettingsViewController::heightForFooterInSection(LMRTableView*, qsizetype section) {
    return SettingsTable::heightForFooterInSection(section);
}

void SettingsViewController::willDisplayCell(LMRTableView*, LMRTableViewCell* cell,
                                             const IndexPath& indexPath) {
    // The cast holds because every cell comes from cellIdentifier, registered to
    // SettingsTableViewCell in viewDidLoad.
    auto* row = static_cast<SettingsTableViewCell*>(cell);
    const auto [section, index] = indexPath;
    // A dequeued cell may have shown another row before, so its background and all trailing
    // widgets are reset first. Only the reminder row turns its switch back on, and nothing here
    // shows the indicator or the secondary label.
    row->setBackgroundColor(Qt::white);
    row->activityIndicator()->hide();
    row->secondaryLabel()->hide();
    row->selectionSwitch()->hide();
    // The sibling row's title key depends on whether that other application can be opened; every
    // other row always passes false.
    const bool siblingInstalled =
        SettingsTable::isSiblingRow(section, index) && Application::canOpenTavo();
    row->label()->setText(Localization::localizedString(
        SettingsTable::rowTitleKey(section, index, siblingInstalled)));
    QPalette title = row->label()->palette();
    title.setColor(QPalette::WindowText, Colors::qcolor(SettingsTable::isSiblingRow(section, index)
                                                            ? Color::appColor()
                                                            : Color::mediumGray()));
    row->label()->setPalette(title);
    // A row that does nothing when pressed is no stop for Tab (the reminder's switch is).
    row->setFocusPolicy(SettingsTable::action(section, index) == SettingsTable::Action::none
                            ? Qt::NoFocus
                            : Qt::StrongFocus);
    if (!SettingsTable::isReminderRow(section, index))
        return;
    // Taken again on each display, since reuse may put the reminder row in a different cell; the
    // QPointer goes null if that cell is destroyed.
    m_notificationSwitch = row->selectionSwitch();
    row->setHighlightsWhenPressed(false);
    row->selectionSwitch()->show();
    row->selectionSwitch()->setOn(UserDefaults::standard().reminderSet(), false);
    // prepareForReuse clears this, so only the cell currently showing the reminder row reports
    // switch changes.
    row->setDelegate(this);
}

void SettingsViewController::didSelectRowAtIndexPath(LMRTableView* tableView,
                                                     const IndexPath& indexPath) {
    // Stored before the flow runs, because the flow may call presentShareSheet at once, and that
    // reads this row to anchor the popover.
    m_selectedRow =
        static_cast<SettingsTableViewCell*>(tableView->cellForRowAtIndexPath(indexPath));
    m_flow.didSelectRow(indexPath.section, indexPath.row);
}

void SettingsViewController::presentShareSheet(const QString& text) {
    auto* sheet = new LMRShareSheetViewController({QUrl(), QImage(), text}, nullptr);
    // On a tablet the sheet points at the title of the row that opened it.
    if (Device::iPad() && m_selectedRow) {
        QLabel* title = m_selectedRow->label();
        sheet->setModalPresentationStyle(ModalPresentationStyle::popover);
        sheet->setPopoverSourceView(title);
        sheet->setPopoverSourceRect(
            SettingsFlow::sharePopoverSourceRect(QRectF(title->geometry())));
    }
    presentViewController(sheet, true);
}

void SettingsViewController::switchChangedValueWithSwitcher(LMRSwitch* switcher) {
    // A null switch, or one that is no longer the reminder row's, is ignored.
    if (!switcher || switcher != m_notificationSwitch)
        return;
    m_reminderSwitch.switchChanged(switcher->isOn());
}

QString SettingsViewController::sourceScreen() {
    return AnalyticsConstants::settingsScreen();
}

void SettingsViewController::setGoal(qint64 lessonsPerDay) {
    m_goalFlow.setGoal(lessonsPerDay);
}

void SettingsViewController::dontSetGoal() {
    m_goalFlow.dontSetGoal();
}

void SettingsViewController::showGoalPicker(bool formSheet) {
    auto* picker = new SetGoalViewController;
    picker->setDelegate(this);
    TabBarController::setHidesBottomBarWhenPushed(picker, true);
    // Stored before presenting so goalPicker() can return it during the presentation; the QPointer
    // turns null when the picker is deleted below or later.
    m_setGoalViewController = picker;
    if (formSheet) {
        picker->setModalPresentationStyle(ModalPresentationStyle::formSheet);
        presentViewController(picker, true);
    } else if (LMRNavigationController* navigation = navigationController()) {
        navigation->pushViewController(picker, true);
    } else {
        // Nowhere to push it.
        delete picker;
    }
}

void SettingsViewController::dismissSetGoal(std::function<void()> closed) {
    // The completion runs after the dismissal animates, and by then the screen may be gone; the
    // guarded copy lets the completion skip its work in that case.
    const QPointer<SettingsViewController> self(this);
    if (presentedViewController()) {
        dismissViewController(true, [self, closed = std::move(closed)] {
            if (!self)
                return;
            self->m_setGoalViewController = nullptr;
            if (closed)
                closed();
        });
        return;
    }
    // A pushed picker is removed by cutting the stack back to this screen: with [root, settings,
    // picker], here is 1 and the stack becomes its first 2 entries. Nothing changes when this
    // screen is on top or is not in the stack.
    if (LMRNavigationController* navigation = navigationController()) {
        QList<LMRViewController*> stack = navigation->viewControllers();
        const qsizetype here = stack.indexOf(this);
        if (here >= 0 && here < stack.size() - 1)
            navigation->setViewControllers(stack.first(here + 1), true);
    }
    // On this path the pointer is cleared and closed runs at once, not after an animation as in
    // the modal path.
    m_setGoalViewController = nullptr;
    if (closed)
        closed();
}

} // namespace quillo
