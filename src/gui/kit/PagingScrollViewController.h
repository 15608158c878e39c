#pragma once

#include "gui/kit/KeyframeAnimator.h"
#include "gui/kit/LMRViewController.h"

#include <QPointer>

#include <deque>
#include <optional>

class QVariantAnimation;

namespace quillo {

class PageControl;

// A screen that is a horizontally paging surface: a scroll view filling the screen and in it a
// content view as high as the screen and numberOfPages() screen widths wide. The horizontal
// offset in page widths is the surface's time (time t shows page t); on every change of the
// offset the animator's keyframe tracks are set to the new time and then scrollViewDidScroll()
// runs. Subclasses add their views to contentView(), register their tracks with animator(), and
// place the views vertically in layoutContentView(); page tracks place them horizontally.
//
// The learner pages with a mouse drag (the surface follows the pointer and, on release, comes to
// rest on the nearest page with a short animation, or on the next one after a fast flick), a
// wheel or touchpad scroll in either direction (one notch, or one gesture, turns one page; what
// arrives while a page turns is dropped), the Left and Right keys, and the dots of a connected
// PageControl; the focus moving to a view on another page, as Tab moves it, turns to that page.
// None of these moves the surface while scrolling is off; setContentOffset() and
// scrollRectToVisible() move it whatever the setting. A resize keeps the time: the same page stays
// in view.
//
// Mapping of the platform component this class stands for:
//   paging scroll controller's scrollView, contentView, animator, pageWidth, pageOffset (time)
//     -> scrollView(), contentView(), animator(), pageWidth(), time()
//   UIScrollView contentOffset, setContentOffset:animated:, scrollRectToVisible:animated:,
//     scrollEnabled -> contentOffset(), setContentOffset(), scrollRectToVisible(),
//     isScrollEnabled() / setScrollEnabled()
//   scrollViewDidScroll: (the scroll view's delegate) -> scrollViewDidScroll()
class PagingScrollViewController : public LMRViewController {
    Q_OBJECT
public:
    // The length of a page change and of the snap after a drag.
    static constexpr int pagingMilliseconds = 300;
    // A wheel step (one notch of a mouse wheel) that turns one page.
    static constexpr int wheelStep = 120;

    explicit PagingScrollViewController(QWidget* parent = nullptr);

    virtual int numberOfPages() const = 0;

    // Valid once the view is loaded.
    QWidget* scrollView() const { return m_scrollView; }
    QWidget* contentView() const { return m_contentView; }
    KeyframeAnimator& animator() { return m_animator; }

    // The scroll view's width.
    double pageWidth() const;
    // Horizontal offset / page width; 0 while the surface has no width.
    double time() const { return m_time; }
    double contentOffset() const { return m_offset; }
    // Any offset, also outside the pages; stops a running animation or snap. Animated, the
    // surface moves there in pagingMilliseconds and reports every step.
    void setContentOffset(double x, bool animated);
    // Scrolls as little as it takes to bring the rectangle of the content into view, within the
    // pages.
    void scrollRectToVisible(const QRectF& rect, bool animated);
    // Animated, to the page (clamped to the pages); the keys, wheel and dots call it.
    void scrollToPage(int page);

    bool isScrollEnabled() const { return m_scrollEnabled; }
    // Off also ends a drag under way where it is.
    void setScrollEnabled(bool enabled);

    // A click on one of the control's dots pages there while scrolling is on.
    void connectPageControl(PageControl* pageControl);

protected:
    // Builds the scroll view and the content view; subclasses call it first.
    void loadView() override;
    // After every change of the offset, once the animator has applied the new time.
    virtual void scrollViewDidScroll() {}
    // Sizes and places the content's views vertically, after a resize and whenever a
    // constraint-multiplier track changes its constant.
    virtual void layoutContentView() {}

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct PointerSample {
        quint64 timestamp;
        double x;
    };

    double maximumOffset() const;
    // While scrolling is on, the focus moving to a view on another page turns to that page.
    void turnToPageOf(QWidget* focused);
    void applyOffset(double x);
    void animateTo(double x);
    // Where the surface is heading: the end of a running animation, else where it is.
    double restingOffset() const;
    void recordPointer(quint64 timestamp, double x);
    double pointerVelocity() const;

    QWidget* m_scrollView = nullptr;
    QWidget* m_contentView = nullptr;
    KeyframeAnimator m_animator;
    QVariantAnimation* m_animation = nullptr;
    double m_offset = 0;
    double m_time = 0;
    bool m_scrollEnabled = true;

    // A drag under way: where the pointer and the surface were at the press, the recent pointer
    // positions for the release's velocity.
    std::optional<double> m_dragPointerStart;
    double m_dragOffsetStart = 0;
    std::deque<PointerSample> m_pointerSamples;

    int m_wheelAccumulated = 0;
    bool m_wheelGesturePaged = false;
    // The context of the watch on the application's focus. Last, so that it ends first, as the
    // destruction begins: the pages give up the focus as they are destroyed afterwards.
    QObject m_focusWatch;
};

} // namespace quillo
