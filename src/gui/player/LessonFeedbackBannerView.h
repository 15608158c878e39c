#pragma once

#include "gui/kit/FocusRing.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/WeakDelegate.h"

#include "core/player/BannerGesture.h"
#include "core/player/FeedbackBannerLook.h"
#include "core/player/LessonFeedbackBannerType.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace quillo {

class LMRModule;
class TextModuleView;

// The lesson screen, told of a tap on the banner and of every step of a drag.
class LessonFeedbackBannerViewDelegate {
public:
    virtual ~LessonFeedbackBannerViewDelegate() = default;
    // A tap on a correct or challengeWrong banner: the lesson goes on.
    virtual void continueButtonPressed() = 0;
    // A drag of a correct or wrong banner: began, changed at every move and ended, with the
    // vertical distance from the press (downwards positive) and the banner's height. Pass it on
    // to LessonFlow::userSwippedWithRecognizer, which moves, snaps back or dismisses the banner.
    virtual void userSwippedWithRecognizer(const BannerPan& pan) = 0;
    // The banner's key for going away: Escape on a banner that can be dragged away, or a press
    // of one whose instruction says to drag it away. Pass it on to LessonFlow::dismissBanner.
    virtual void dismissBannerPressed() = 0;
};

// The card that slides up after an answer: the lesson's feedback text for it (a text module laid
// out like the lesson's) and one instruction line, on green for a right answer and on red for a
// wrong one. A wrong answer outside a challenge is dragged away (instruction, arrow, then the
// text); a right answer and a wrong challenge answer are tapped to go on (text, then the
// instruction). The banner decides nothing and never moves itself: it reports taps and drags to
// its delegate, and a banner without one ignores them.
//
// The banner takes the keyboard focus. A press from the keyboard does what the instruction says:
// it goes on from a banner that is tapped and dismisses one that is dragged away. Escape, which
// the screen hands on wherever the focus is (cancel()), dismisses a banner that can be dragged
// away.
//
// The screen makes it with the frame it starts from (its width is kept, the feedback text is laid
// out for it), sets itself as the delegate, and sizes it to its fitting height, sizeHint().
// Without a module the banner shows the instruction alone.
//
// Object names for tests: "bannerText", "bannerInstruction", "bannerArrow".
class LessonFeedbackBannerView : public QWidget, public FocusRing::Shape, public Pressable {
    Q_OBJECT
public:
    static constexpr int margin = 8;
    static constexpr int padding = 16;
    static constexpr double shadowOpacity = 0.15;

    LessonFeedbackBannerView(const std::shared_ptr<const LMRModule>& module,
                             LessonFeedbackBannerType type, const QRect& frame,
                             QWidget* parent = nullptr);

    LessonFeedbackBannerType type() const { return m_type; }
    LessonFeedbackBannerViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LessonFeedbackBannerViewDelegate* delegate) { m_delegate.set(delegate); }
    // None without a module.
    TextModuleView* textModuleView() const { return m_textModuleView; }
    QLabel* actionLabel() const { return m_actionLabel; }
    // None but on a wrong banner.
    QLabel* arrowImageView() const { return m_arrowImageView; }
    // Flows the feedback's text anew for a banner of that width, before it is given the width
    // and the height that follows.
    void setBannerWidth(int width);

    FocusRing::Outline focusRingOutline() const override;
    void press() override;
    // Escape: whether the banner took it. The delegate may remove the banner.
    bool cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void report(const BannerGesture::Event& event);

    const LessonFeedbackBannerType m_type;
    const FeedbackBannerLook m_look;
    WeakDelegate<LessonFeedbackBannerViewDelegate> m_delegate;
    TextModuleView* m_textModuleView = nullptr;
    QLabel* m_actionLabel;
    QLabel* m_arrowImageView = nullptr;
    BannerGesture m_gesture;
};

} // namespace quillo
