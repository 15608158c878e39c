#pragma once

#include "gui/browse/LMRExploreCollectionViewCell.h"
#include "gui/browse/LMRFeaturedViewController.h"

#include "gui/kit/LMRViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace quillo {

class LMRCollectionView;
class LMRExploreDetailViewController;
class LMRExploreHeaderView;
class LMRTutorial;
class LMRWarpAnimatorDelegate;

// The explore tab: every course of the catalogue as a grid of tiles (one column on a phone, two
// on a tablet) under the featured carousel. A tile shows whether its course is a favourite,
// coming soon, or, for any other available course than the application's own, offers the sibling
// application (ExploreGrid has the rules). Choosing the own course, on a tile or a carousel card,
// selects the first tab, where its chapter list is; choosing any other course asks whether to get
// it in the sibling application. A tile of a course that is not available cannot be chosen; a card
// always can. The grid is filled again each time the screen comes into view, and, on screen or
// not, when a favourite is added or removed and on login and logout; each refill hands the
// carousel its courses and interval again, which moves it on by one card.
//
// Object names for tests: "exploreCollectionView", tiles "ExploreCollectionViewCell", the header
// "FeaturedTutorialsHeaderView".
class LMRExploreViewController : public LMRViewController,
                                 public LMRExploreCollectionViewCellDelegate,
                                 public LMRFeaturedViewControllerDelegate {
    Q_OBJECT
public:
    explicit LMRExploreViewController(QWidget* parent = nullptr);

    // The grid's sections: one, with every catalogue course in catalogue order.
    const QList<QList<std::shared_ptr<LMRTutorial>>>& tutorials() const { return m_tutorials; }
    LMRCollectionView* collectionView() const { return m_collectionView; }
    LMRExploreHeaderView* headerView() const { return m_headerView; }
    // The tiles, in the order of the first section.
    QList<LMRExploreCollectionViewCell*> cells() const { return m_cells; }
    // The carousel's slide interval: FeaturedCarousel::slideInterval unless set; it is handed
    // over at the next refill.
    double featuredSlideInterval() const { return m_featuredSlideInterval; }
    void setFeaturedSlideInterval(double seconds) { m_featuredSlideInterval = seconds; }

    // Fills every tile and the header again.
    void reloadData();

    // The tiles' requests, with the source "explore".
    void openTavo() override;
    void downloadTavo() override;
    // A carousel card: the selection rule, as featured.
    void showDetailForTutorial(const std::shared_ptr<LMRTutorial>& tutorial) override;
    // The selection rule: the own course selects the first tab; any other course asks whether to
    // get it in the sibling application. `featured` tells a card from a tile and changes nothing.
    void didSelectTutorial(const std::shared_ptr<LMRTutorial>& tutorial, bool featured);
    // Presents the course overview on the course, with the warp transition.
    void showTutorialOverview(const std::shared_ptr<LMRTutorial>& tutorial, bool featured);
    // The overview last presented, while it exists.
    LMRExploreDetailViewController* storeDetailViewController() const;

    // A new coming-soon label, sized to its text.
    static QWidget* comingSoonInfoView();
    // The question whether to get a course in the sibling application: "Yes" opens it, or its
    // store page when it is not installed (this screen says when there is no browser for it);
    // "No" does nothing.
    Alert makeGetTutorialAlert(const QString& source);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void deviceProfileDidChange(const DeviceProfile& previous) override;

private:
    void configureCell(qsizetype index);
    void configureHeader();
    void updateItemSize();

    QList<QList<std::shared_ptr<LMRTutorial>>> m_tutorials;
    LMRCollectionView* m_collectionView = nullptr;
    LMRExploreHeaderView* m_headerView = nullptr;
    QList<LMRExploreCollectionViewCell*> m_cells;
    double m_featuredSlideInterval;
    QPointer<LMRExploreDetailViewController> m_storeDetailViewController;
    std::shared_ptr<LMRWarpAnimatorDelegate> m_warpAnimatorDelegate;
};

} // namespace quillo
