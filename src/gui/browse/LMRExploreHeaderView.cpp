/*
 * Wraps the featured carousel controller in a plain widget. The constructor makes the controller
 * as a child and loads its view at once. Each setter stores its value and passes it straight on to
 * the controller. Each resize stretches the controller over the whole header.
 */
#include "gui/browse/LMRExploreHeaderView.h"

#include "gui/browse/LMRFeaturedViewController.h"

#include "core/content/ExploreGrid.h"

#include <cmath>

namespace quillo {

LMRExploreHeaderView::LMRExploreHeaderView(QWidget* parent)
    : QWidget(parent), m_featuredViewController(new LMRFeaturedViewController(this)) {
    setObjectName(QStringLiteral("FeaturedTutorialsHeaderView"));
    m_featuredViewController->loadViewIfNeeded();
}

void LMRExploreHeaderView::setTutorials(const QList<std::shared_ptr<LMRTutorial>>& tutorials) {
    m_tutorials = tutorials;
    m_featuredViewController->setTutorials(m_tutorials);
}

void LMRExploreHeaderView::setSlideInterval(double seconds) {
    m_slideInterval = seconds;
    m_featuredViewController->setSlideInterval(m_slideInterval);
}

void LMRExploreHeaderView::setDelegate(LMRFeaturedViewControllerDelegate* delegate) {
    m_delegate.set(delegate);
    m_featuredViewController->setDelegate(m_delegate.get());
}

QSize LMRExploreHeaderView::sizeHint() const {
    // Only the height is computed: it comes from ExploreGrid, rounded to whole pixels, and the
    // width stays whatever the header has now.
    return {width(), int(std::lround(ExploreGrid::featuredViewHeight()))};
}

void LMRExploreHeaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_featuredViewController->setGeometry(rect());
}

} // namespace quillo
