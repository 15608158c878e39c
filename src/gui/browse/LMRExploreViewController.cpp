/*
 * Builds the explore tab's grid and keeps it in step with the catalogue and the learner's state.
 * loadView makes a zero-spacing flow layout with the featured header and pins the collection view
 * to the controller. viewDidLoad then makes one tile per catalogue course, once, and subscribes to
 * the notifications that trigger a refill. reloadData refills the header and every tile and does
 * nothing before loadView has run. Tile clicks and carousel cards both end in didSelectTutorial,
 * which routes by ExploreGrid's selection rule either to the first tab or to the
 * sibling-application alert.
 */
#include "gui/browse/LMRExploreViewController.h"

#include "gui/browse/ActionsManager.h"
#include "gui/browse/CourseLabels.h"
#include "gui/browse/LMRExploreDetailViewController.h"
#include "gui/browse/LMRExploreHeaderView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"
#include "gui/kit/LMRWarpAnimatorDelegate.h"

#include "core/analytics/AnalyticsService.h"
#include "core/app/Application.h"
#include "core/app/SiblingApplication.h"
#include "core/catalogue/CourseOverview.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/ExploreGrid.h"
#include "core/content/FeaturedCarousel.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillo {

namespace {
constexpr double comingSoonFontSize = 10;
} // namespace

LMRExploreViewController::LMRExploreViewController(QWidget* parent)
    : LMRViewController(parent), m_featuredSlideInterval(FeaturedCarousel::slideInterval) {}

void LMRExploreViewController::loadView() {
    auto* layout = new LMRCollectionViewFlowLayout;
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    m_collectionView = new LMRCollectionView(layout, this);
    m_collectionView->setObjectName(QStringLiteral("exploreCollectionView"));
    // Both the viewport and the scrolled content widget are filled with the grid colour, so
    // neither shows through in another colour.
    for (QWidget* background : {m_collectionView->viewport(), m_collectionView->widget()}) {
        QPalette palette = background->palette();
        palette.setColor(QPalette::Window, Colors::qcolor(Color::collectionViewBackgroundColor()));
        background->setPalette(palette);
        background->setAutoFillBackground(true);
    }
    // Made without a parent here and handed to the layout as its header widget.
    m_headerView = new LMRExploreHeaderView;
    layout->setHeaderWidget(m_headerView);

    // Zero margins make the collection view fill the controller exactly.
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_collectionView);
}

void LMRExploreViewController::viewDidLoad() {
    LMRViewController::viewDidLoad();
    // The tile count is fixed here from the catalogue as it is at load time; later refills reuse
    // these tiles by index.
    m_tutorials = {TutorialService::shared().allTutorials()};
    const auto& courses = m_tutorials.first();
    for (qsizetype index = 0; index < courses.size(); ++index) {
        auto* cell = new LMRExploreCollectionViewCell;
        // The lambda looks the course up by index at click time, so it depends on the first
        // section keeping the size and order it has now.
        connect(cell, &QAbstractButton::clicked, this,
                [this, index] { didSelectTutorial(m_tutorials.first()[index], false); });
        m_collectionView->addCell(cell);
        m_cells.append(cell);
    }
    updateItemSize();

    // Each of the four notifications triggers a full refill, whether or not the screen is visible.
    for (const QString& name :
         {NotificationsConstants::favoriteTutorial(), NotificationsConstants::unfavoriteTutorial(),
          NotificationsConstants::login(), NotificationsConstants::logout()})
        observe(name, [this](const Notification&) { reloadData(); });
}

void LMRExploreViewController::viewWillAppear(bool animated) {
    LMRViewController::viewWillAppear(animated);
    // Refilled before every appearance, so favourites and login changes made elsewhere are shown.
    reloadData();
}

void LMRExploreViewController::viewDidAppear(bool animated) {
    LMRViewController::viewDidAppear(animated);
    AnalyticsService::trackScreen(AnalyticsConstants::exploreScreen());
}

void LMRExploreViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // A resize can arrive before loadView has made the collection view.
    if (m_collectionView)
        updateItemSize();
}

void LMRExploreViewController::deviceProfileDidChange(const DeviceProfile& previous) {
    LMRViewController::deviceProfileDidChange(previous);
    if (!m_collectionView)
        return;
    // The tile size and the header's height hint are recomputed before the refill uses them.
    updateItemSize();
    m_headerView->updateGeometry();
    reloadData();
}

void LMRExploreViewController::reloadData() {
    if (!m_collectionView)
        return;
    configureHeader();
    for (qsizetype index = 0; index < m_cells.size(); ++index)
        configureCell(index);
    // The featured cards are made as the header is filled, after the grid's cells.
    m_collectionView->orderFocusChain();
}

void LMRExploreViewController::configureHeader() {
    // Handing over the interval stops and restarts the carousel's timer, and starting it slides
    // one page at once. So each refill moves the carousel on by one card.
    m_headerView->setTutorials(TutorialService::shared().featuredTutorials());
    m_headerView->setSlideInterval(m_featuredSlideInterval);
    // Set again on every refill; the header holds it only weakly.
    m_headerView->setDelegate(this);
}

void LMRExploreViewController::configureCell(qsizetype index) {
    LMRExploreCollectionViewCell* cell = m_cells[index];
    // m_cells and the first section have the same length, because both were built from it in
    // viewDidLoad.
    const LMRTutorial& tutorial = *m_tutorials.first()[index];
    // The switch below shows at most one accessory, and the none case adds nothing. It relies on
    // this reset to drop an accessory left from an earlier fill.
    cell->prepareForReuse();
    cell->difficultyLabel()->setText(tutorial.difficultyHumanReadable());
    cell->tutorialNameLabel()->setText(tutorial.title());
    cell->setIconImage(tutorial.imageName());
    // Read fresh on each fill; this is why the favourite notifications trigger a refill.
    const bool favorite = LMRUniversity::sharedUniversity().isTutorialFavorite(tutorial);
    switch (ExploreGrid::accessoryFor(tutorial, favorite)) {
    case ExploreGrid::Accessory::checkmark:
        cell->showCheckmark();
        break;
    case ExploreGrid::Accessory::comingSoon:
        // A new label is made on every fill of a coming-soon tile.
        cell->showComingSoonView(comingSoonInfoView());
        break;
    case ExploreGrid::Accessory::openTavoButton:
        cell->showOpenTavoButton();
        // Only tiles that offer the sibling application get this controller as delegate, for
        // openTavo and downloadTavo.
        cell->setDelegate(this);
        break;
    case ExploreGrid::Accessory::none:
        break;
    }
    cell->setSelectable(ExploreGrid::isSelectable(tutorial));
    // Replaced on every fill, so a tile never carries two lines along one edge.
    cell->setBorderEdges(ExploreGrid::borderEdges(index));
}

void LMRExploreViewController::updateItemSize() {
    // Derived from the controller's full width, not from the viewport's.
    m_collectionView->collectionViewLayout()->setItemSize(ExploreGrid::tileSize(width()));
}

void LMRExploreViewController::openTavo() {
    Application::openTavoFrom(AnalyticsConstants::exploreScreen());
}

void LMRExploreViewController::downloadTavo() {
    Application::downloadTavoFrom(AnalyticsConstants::exploreScreen(), *this);
}

void LMRExploreViewController::showDetailForTutorial(const std::shared_ptr<LMRTutorial>& tutorial) {
    // Carousel cards pass featured as true; tiles pass false.
    didSelectTutorial(tutorial, true);
}

void LMRExploreViewController::didSelectTutorial(const std::shared_ptr<LMRTutorial>& tutorial,
                                                 bool) {
    // A null course, such as one from a card with no course, does nothing.
    if (!tutorial)
        return;
    switch (ExploreGrid::selectionFor(*tutorial)) {
    case ExploreGrid::Selection::selectFirstTab:
        ActionsManager::selectTab(TabBarItem::quillo);
        break;
    case ExploreGrid::Selection::offerSiblingApplication:
        // The source is always the explore screen, whichever way the course was chosen.
        presentAlert(makeGetTutorialAlert(AnalyticsConstants::exploreScreen()));
        break;
    }
}

void LMRExploreViewController::showTutorialOverview(const std::shared_ptr<LMRTutorial>& tutorial,
                                                    bool featured) {
    if (!tutorial)
        return;
    // The event is sent before anything is presented, with the enrolment state read at this
    // moment.
    AnalyticsService::trackEvent(AnalyticsConstants::exploreCourse(),
                                 CourseOverview::exploreCourseProperties(
                                     *tutorial, featured, CourseOverview::isEnrolled(*tutorial)));
    // Kept in a member so it outlives this call; each new presentation replaces it.
    m_warpAnimatorDelegate = std::make_shared<LMRWarpAnimatorDelegate>();
    auto* overview = new LMRExploreDetailViewController;
    overview->setSelectedTutorial(tutorial);
    overview->setTransitioningDelegate(m_warpAnimatorDelegate);
    overview->setModalPresentationStyle(ModalPresentationStyle::custom);
    // The guarded pointer makes storeDetailViewController() return null once the overview is
    // destroyed.
    m_storeDetailViewController = overview;
    presentViewController(overview, true);
}

LMRExploreDetailViewController* LMRExploreViewController::storeDetailViewController() const {
    return m_storeDetailViewController;
}

QWidget* LMRExploreViewController::comingSoonInfoView() {
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("comingSoonView"));
    QLabel* label = CourseLabels::plainLabel(QStringLiteral("comingSoonLabel"),
                                             Font::boldWithSize(comingSoonFontSize),
                                             Color::lightGray(), container);
    label->setText(Localization::localizedString(QStringLiteral("ComingSoon")));
    label->setAlignment(Qt::AlignCenter);
    // Width is the text's preferred width and height is one line of the font. The container is
    // exactly the label's size, so a caller can place it by its size alone.
    const QSize size(label->sizeHint().width(), label->fontMetrics().lineSpacing());
    label->setGeometry(QRect(QPoint(0, 0), size));
    container->resize(size);
    return container;
}

Alert LMRExploreViewController::makeGetTutorialAlert(const QString& source) {
    using Style = Alert::Action::Style;
    // The Yes handler may run after this controller is gone; the guarded pointer makes it do
    // nothing then.
    const QPointer<LMRExploreViewController> self(this);
    return {QString(),
            Localization::localizedString(QStringLiteral("GetTutorialTavo")),
            {{Localization::localizedString(QStringLiteral("Yes")),
              [self, source] {
                  if (self)
                      SiblingApplication::openOrDownloadFrom(source, *self);
              },
              Style::defaultStyle},
             {Localization::localizedString(QStringLiteral("No")), {}, Style::cancel}},
            0};
}

} // namespace quillo
