/*
 * Shows the achievements screen: a collection of streak, weekly-summary and badge cells over an
 * empty-state view, with a refresh control and a progress overlay. AchievementsFlow makes the
 * decisions. The screen forwards lifecycle calls, notifications, refreshes and taps to it, and the
 * flow acts on the views through FlowView. reloadData rebuilds the cell list from the flow's
 * counts, reusing the cells kept for each section, and updateSections gives the layout each
 * section's count, item size and inset.
 */
#include "gui/achievements/AchievementsViewController.h"

#include "gui/achievements/BadgeCollectionViewCell.h"
#include "gui/achievements/StreakCollectionViewCell.h"
#include "gui/achievements/WeekSummaryCollectionViewCell.h"

#include "gui/browse/ActionsManager.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRBorderedButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"
#include "gui/kit/LMRRefreshControl.h"
#include "gui/kit/ProgressOverlay.h"

#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/constants/UIConstants.h"
#include "core/platform/Localization.h"

#include <QFontMetricsF>
#include <QLabel>

namespace quillo {

namespace {
// The section order the layout receives. It must match the order in which reloadData adds cells:
// streaks, then the week summary, then badges.
constexpr AchievementsSection kSections[] = {
    AchievementsSection::streaks, AchievementsSection::acitivities, AchievementsSection::badges};

// The font's line spacing as the kit renders it, used for item heights that depend on text.
double lineHeight(const Font& font) {
    return QFontMetricsF(Fonts::qfont(font)).lineSpacing();
}

// The cell for the item at `index` of a section: the one that showed it before, ready for reuse,
// else a new one kept for later reloads.
template <typename Cell, typename Make>
Cell* dequeue(QList<Cell*>& cells, qsizetype index, Make make) {
    // Reuse goes by position: item i of a section always gets the i-th cell made for that section,
    // and the caller's setters then refill it.
    if (index < cells.size()) {
        cells[index]->prepareForReuse();
        return cells[index];
    }
    // Callers ask for indexes upward from 0, so the appended cell lands at `index`. The cell is
    // kept even when later counts shrink.
    Cell* cell = make();
    cells.append(cell);
    return cell;
}
} // namespace

// The screen as its flow sees it. The flow holds this weakly and the screen owns it; the guard
// covers the screen's own destruction.
class AchievementsViewController::FlowView final : public AchievementsView {
public:
    // A QPointer, which becomes null once the screen is destroyed. Calls that touch the screen
    // then do nothing, and the queries report false.
    explicit FlowView(AchievementsViewController* screen) : m_screen(screen) {}

    void setCollectionHidden(bool hidden) override {
        if (m_screen)
            m_screen->m_collectionView->setHidden(hidden);
    }
    void reloadData() override {
        if (m_screen)
            m_screen->reloadData();
    }
    void showEmptyState(const AchievementsEmptyState& state) override {
        if (!m_screen)
            return;
        EmptyScreenView* empty = m_screen->m_emptyView;
        empty->imageView()->setPixmap(QPixmap::fromImage(Image::named(state.imageName)));
        empty->titleLabel()->setText(localized(state.titleKey));
        empty->subtitleLabel()->setText(localized(state.subtitleKey));
        empty->button()->setButtonTitle(localized(state.buttonTitleKey));
        empty->show();
    }
    void hideEmptyState() override {
        if (m_screen)
            m_screen->m_emptyView->hide();
    }
    bool isProgressVisible() const override {
        return m_screen && m_screen->m_backupLoadingIndicator->isShowing();
    }
    void showProgress() override {
        if (m_screen)
            m_screen->m_backupLoadingIndicator->showInView(m_screen);
    }
    void dismissProgress() override {
        if (m_screen)
            m_screen->m_backupLoadingIndicator->dismiss();
    }
    bool isRefreshing() const override {
        return m_screen && m_screen->m_refreshControl->isRefreshing();
    }
    void endRefreshing() override {
        if (m_screen)
            m_screen->m_refreshControl->endRefreshing();
    }
    void presentBadges(const QList<std::shared_ptr<Badge>>& badges) override {
        if (!m_screen)
            return;
        // Presented animated, with this screen as the badge screen's delegate.
        auto* badgeScreen = new BadgeViewController(badges);
        badgeScreen->setDelegate(m_screen);
        m_screen->presentViewController(badgeScreen, true);
    }
    void openAccountTab() override {
        // Needs no screen: it switches to the settings tab and returns that tab to its root.
        ActionsManager::selectTab(TabBarItem::settings);
        ActionsManager::popSelectedTabToRoot();
    }

private:
    QPointer<AchievementsViewController> m_screen;
};

// m_flowView must be declared before m_flow, so that the flow is created around a view that
// already exists.
AchievementsViewController::AchievementsViewController(QWidget* parent)
    : LMRViewController(parent), m_flowView(std::make_shared<FlowView>(this)),
      m_flow(AchievementsFlow::create(m_flowView)) {}

AchievementsViewController::~AchievementsViewController() = default;

void AchievementsViewController::setFetcher(std::shared_ptr<AchievementsFetcher> fetcher) {
    m_flow->setFetcher(std::move(fetcher));
}

// Creates every view that FlowView, layoutViews and reloadData reach, so none of them may run
// before the view has loaded.
void AchievementsViewController::loadView() {
    QPalette background = palette();
    background.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(background);
    setAutoFillBackground(true);

    // Created first, so the collection view, a later sibling, stacks above it.
    m_emptyView = new EmptyScreenView(this);
    m_emptyView->setObjectName(QStringLiteral("achievementsEmptyView"));
    m_emptyView->setDelegate(this);
    m_emptyView->hide();

    auto* flowLayout = new LMRCollectionViewFlowLayout;
    // No spacing between lines or items; the section insets from AchievementsLayout provide all
    // the room.
    flowLayout->setMinimumLineSpacing(0);
    flowLayout->setMinimumInteritemSpacing(0);
    m_collectionView = new LMRCollectionView(flowLayout, this);
    m_collectionView->setObjectName(QStringLiteral("achievementsCollectionView"));
    // Clear, over the empty view.
    m_collectionView->viewport()->setAutoFillBackground(false);
    m_collectionView->widget()->setAutoFillBackground(false);
    // A pull asks the flow to reload. In this screen the indicator is stopped only through
    // FlowView::endRefreshing.
    m_refreshControl = new LMRRefreshControl(m_collectionView);
    connect(m_refreshControl, &LMRRefreshControl::valueChanged, this,
            [this] { m_flow->loadAchievements(); });

    m_backupLoadingIndicator = new ProgressOverlay(this);
}

void AchievementsViewController::viewDidLoad() {
    LMRViewController::viewDidLoad();
    // Login state changes go straight to the flow, which decides what to reload or show.
    observe(NotificationsConstants::logout(),
            [this](const Notification&) { m_flow->userLoggedOut(); });
    observe(NotificationsConstants::login(),
            [this](const Notification&) { m_flow->userLoggedIn(); });
    // The first layout happens here, once the views from loadView exist.
    layoutViews();
}

void AchievementsViewController::viewWillAppear(bool animated) {
    LMRViewController::viewWillAppear(animated);
    m_flow->viewWillAppear();
}

void AchievementsViewController::viewDidAppear(bool animated) {
    LMRViewController::viewDidAppear(animated);
    m_flow->viewDidAppear();
}

void AchievementsViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // A resize can arrive before the views exist, and layoutViews needs them.
    if (isViewLoaded())
        layoutViews();
}

void AchievementsViewController::deviceProfileDidChange(const DeviceProfile& previous) {
    LMRViewController::deviceProfileDidChange(previous);
    if (!isViewLoaded())
        return;
    // The cells took their fonts and sizes from the old device class.
    qDeleteAll(m_streakCells);
    qDeleteAll(m_weekCells);
    qDeleteAll(m_badgeCells);
    m_streakCells.clear();
    m_weekCells.clear();
    m_badgeCells.clear();
    reloadData();
}

void AchievementsViewController::layoutViews() {
    // Both views fill the screen. The collection lies over the empty view, and its unfilled
    // background lets the empty view show through.
    m_emptyView->setGeometry(rect());
    m_collectionView->setGeometry(rect());
    updateSections();
}

void AchievementsViewController::reloadData() {
    // Each kept cell leaves the layout and is hidden. Cells for items that no longer exist stay
    // hidden but stay kept for later reloads.
    LMRCollectionViewFlowLayout* layout = m_collectionView->collectionViewLayout();
    // Every cell leaves the list; those the sections need come back in their order.
    for (const QList<QWidget*>& cells :
         {QList<QWidget*>(m_streakCells.begin(), m_streakCells.end()),
          QList<QWidget*>(m_weekCells.begin(), m_weekCells.end()),
          QList<QWidget*>(m_badgeCells.begin(), m_badgeCells.end())}) {
        for (QWidget* cell : cells) {
            layout->removeWidget(cell);
            cell->hide();
        }
    }

    const AchievementsFlow& flow = *m_flow;
    const qsizetype streaks = flow.numberOfItemsInSection(AchievementsSection::streaks);
    for (qsizetype index = 0; index < streaks; ++index) {
        auto* cell = dequeue(m_streakCells, index, [] {
            auto* made = new StreakCollectionViewCell;
            made->setObjectName(QStringLiteral("streakCell"));
            return made;
        });
        // Index 0 shows the active streak and every later index the longest streak.
        const bool active = index == 0;
        cell->setType(active ? StreakType::active : StreakType::longest);
        // A streak that did not come leaves the length the row had.
        if (const auto& streak = active ? flow.activeStreak() : flow.longestStreak())
            cell->setStreak(streak);
        m_collectionView->addCell(cell);
    }
    // The weekly summary is one cell whenever the section has any items.
    if (flow.numberOfItemsInSection(AchievementsSection::acitivities) > 0) {
        auto* cell = dequeue(m_weekCells, 0, [] {
            auto* made = new WeekSummaryCollectionViewCell;
            made->setObjectName(QStringLiteral("weekSummaryCell"));
            return made;
        });
        cell->setActivities(flow.activities());
        m_collectionView->addCell(cell);
    }
    const qsizetype badges = flow.numberOfItemsInSection(AchievementsSection::badges);
    for (qsizetype index = 0; index < badges; ++index) {
        // The click handler keeps the index the cell was made for. That index stays correct
        // because a cell is only ever reused at the same index.
        auto* cell = dequeue(m_badgeCells, index, [this, index] {
            auto* made = new BadgeCollectionViewCell;
            made->setObjectName(QStringLiteral("badgeCell"));
            connect(made, &QAbstractButton::clicked, this,
                    [this, index] { m_flow->didSelectItem(AchievementsSection::badges, index); });
            return made;
        });
        // badges() must hold at least as many entries as the badge section's count.
        cell->setBadge(flow.badges()[index]);
        m_collectionView->addCell(cell);
    }
    // Counts may have changed, so the layout's sections are rebuilt as well.
    updateSections();
}

void AchievementsViewController::updateSections() {
    // The line heights come from the fonts the cells use, so item sizes follow the current
    // device's font metrics.
    const AchievementsLayout::LineHeights lines{lineHeight(UIConstants::streakDurationFont()),
                                                lineHeight(UIConstants::badgeTitleFont())};
    // The list is as wide as the screen; its viewport follows only once it is shown.
    const double width = this->width();
    // One entry per section in kSections order, each with its item count, a single size shared by
    // all its items, and its inset.
    QList<LMRCollectionViewFlowLayout::Section> sections;
    for (const AchievementsSection section : kSections)
        sections.append({m_flow->numberOfItemsInSection(section),
                         AchievementsLayout::itemSize(section, width, lines),
                         AchievementsLayout::sectionInset(section, width)});
    m_collectionView->collectionViewLayout()->setSections(sections);
}

QList<StreakCollectionViewCell*> AchievementsViewController::streakCells() const {
    // Only the cells in use: earlier, larger counts leave extra cells in the list, and mid leaves
    // them out.
    return m_streakCells.mid(0, m_flow->numberOfItemsInSection(AchievementsSection::streaks));
}

WeekSummaryCollectionViewCell* AchievementsViewController::weekSummaryCell() const {
    // value(0) gives null if no summary cell was ever made.
    return m_flow->numberOfItemsInSection(AchievementsSection::acitivities) > 0
               ? m_weekCells.value(0)
               : nullptr;
}

QList<BadgeCollectionViewCell*> AchievementsViewController::badgeCells() const {
    return m_badgeCells.mid(0, m_flow->numberOfItemsInSection(AchievementsSection::badges));
}

void AchievementsViewController::buttonWasPressed() {
    m_flow->buttonWasPressed();
}

// The screen name reported with analytics events from this screen.
QString AchievementsViewController::sourceScreen() {
    return AnalyticsConstants::achievementsScreen();
}

} // namespace quillo
