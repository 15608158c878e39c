#pragma once

#include "gui/kit/FocusRing.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRViewController.h"
#include "gui/kit/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <memory>

class QVariantAnimation;

namespace quillo {

class LMRCollectionView;
class LMRFeaturedCollectionViewCell;
class LMRTutorial;

// The receiver of the carousel's card taps.
class LMRFeaturedViewControllerDelegate {
public:
    virtual ~LMRFeaturedViewControllerDelegate() = default;
    virtual void showDetailForTutorial(const std::shared_ptr<LMRTutorial>& tutorial) = 0;
};

// The featured carousel: an endless horizontal strip of banner cards, one per featured course,
// held three times over (FeaturedCarousel has the rules). A timer moves it on by one card every
// slide interval, the first time as soon as the interval is set; it skips its moves while the
// learner holds or flings the strip, and runs only with a positive interval and a course. Whenever
// the offset leaves the middle copy, also while the learner drags or flings the strip, it jumps by
// one copy back into it, and the drag or fling goes on from there. The first time
// it appears it shows the first card of the middle copy. A tap on any copy of a course hands that
// course to the delegate (held weakly).
//
// Every move, by a key, the timer, a drag or a fling, ends with a whole card shown: a key or a tick
// during a move heads on from the card that move was heading to.
//
// The carousel is one stop for Tab, its ring where the shown card rests: Left and Right move the
// strip by one card, and a press from the keyboard opens the shown card.
class LMRFeaturedViewController : public LMRViewController,
                                  public FocusRing::Shape,
                                  public Pressable {
    Q_OBJECT
public:
    explicit LMRFeaturedViewController(QWidget* parent = nullptr);
    // Keeps the list as it is given, not three times over; the interval is 0.
    explicit LMRFeaturedViewController(const QList<std::shared_ptr<LMRTutorial>>& tutorials,
                                       QWidget* parent = nullptr);

    // The courses three times over.
    const QList<std::shared_ptr<LMRTutorial>>& tutorials() const { return m_tutorials; }
    // Holds the list three times over and shows it; the strip's offset is kept.
    void setTutorials(const QList<std::shared_ptr<LMRTutorial>>& tutorials);
    LMRFeaturedViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LMRFeaturedViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    double slideInterval() const { return m_slideInterval; }
    // Restarts the timer with the interval; its first move is made at once.
    void setSlideInterval(double seconds);
    bool isSlideTimerActive() const { return m_slideTimer.isActive(); }

    LMRCollectionView* collectionView() const { return m_collectionView; }
    QList<LMRFeaturedCollectionViewCell*> cards() const { return m_cards; }
    // One card and the spacing after it.
    double pageWidth() const;
    // A timer tick: moves the strip on by one page, animated.
    void updateSlideWithTimer();
    // The card in the carousel's middle; none before the strip is laid out.
    LMRFeaturedCollectionViewCell* shownCard() const;

    FocusRing::Outline focusRingOutline() const override;
    // Opens the shown card as a click on it does.
    void press() override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void deviceProfileDidChange(const DeviceProfile& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Moves the strip by whole pages, animated, forward for a positive count: on from the card a
    // move under way heads to, else from the card nearest the offset.
    void slideBy(int pages);
    void setUpTimer();
    void stopSliderTimer();
    void scrollViewDidScroll();
    bool isUserScrolling() const;
    qsizetype courseCount() const { return m_tutorials.size() / 3; }
    void rebuildCards();
    void applyMetrics();

    QList<std::shared_ptr<LMRTutorial>> m_tutorials;
    WeakDelegate<LMRFeaturedViewControllerDelegate> m_delegate;
    double m_slideInterval = 0;
    LMRCollectionView* m_collectionView = nullptr;
    QList<LMRFeaturedCollectionViewCell*> m_cards;
    QTimer m_slideTimer;
    QPointer<QVariantAnimation> m_slide;
    bool m_centred = false;
    bool m_wrapping = false;
};

} // namespace quillo
