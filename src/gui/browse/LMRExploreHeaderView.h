#pragma once

#include <QList>
#include <QWidget>

#include <memory>

namespace quillo {

class LMRFeaturedViewController;
class LMRFeaturedViewControllerDelegate;
class LMRTutorial;

// The explore grid's header: it holds the featured carousel, made with the header and filling
// it, and passes the courses, the slide interval and the delegate on to it. It is as high as the
// device class's carousel.
class LMRExploreHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit LMRExploreHeaderView(QWidget* parent = nullptr);

    LMRFeaturedViewController* featuredViewController() const { return m_featuredViewController; }
    void setTutorials(const QList<std::shared_ptr<LMRTutorial>>& tutorials);
    void setSlideInterval(double seconds);
    void setDelegate(LMRFeaturedViewControllerDelegate* delegate);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LMRFeaturedViewController* m_featuredViewController;
};

} // namespace quillo
