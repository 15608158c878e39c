#pragma once

#include "gui/kit/WeakDelegate.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace quillo {

class LMRFeaturedViewController;
class LMRFeaturedViewControllerDelegate;
class LMRTutorial;

// The explore grid's header: it holds the featured carousel, made with the header and filling
// it, and keeps the courses, the slide interval and the delegate (weakly) it is given as it passes
// them on to the carousel. It is as high as the device class's carousel.
class LMRExploreHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit LMRExploreHeaderView(QWidget* parent = nullptr);

    LMRFeaturedViewController* featuredViewController() const { return m_featuredViewController; }
    // The courses as last given, once over.
    const QList<std::shared_ptr<LMRTutorial>>& tutorials() const { return m_tutorials; }
    void setTutorials(const QList<std::shared_ptr<LMRTutorial>>& tutorials);
    double slideInterval() const { return m_slideInterval; }
    void setSlideInterval(double seconds);
    LMRFeaturedViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LMRFeaturedViewControllerDelegate* delegate);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<std::shared_ptr<LMRTutorial>> m_tutorials;
    double m_slideInterval = 0;
    WeakDelegate<LMRFeaturedViewControllerDelegate> m_delegate;
    LMRFeaturedViewController* m_featuredViewController;
};

} // namespace quillo
