#pragma once

#include "gui/kit/TappableCell.h"
#include "gui/kit/WeakDelegate.h"

#include "core/app/ChapterEndContent.h"
#include "core/app/ChapterEndLayout.h"

class QLabel;

namespace quillo {

class LMRChapter;
class LMRTutorial;
class RoundedCardView;

// The chapter-end screen, told of a tap on the banner.
class ChapterEndBannerViewDelegate {
public:
    virtual ~ChapterEndBannerViewDelegate() = default;
    virtual void bannerWasTapped() = 0;
};

// The up-next banner of the chapter end: a white card with a small grey instruction line over
// the picture and the title of what comes next (the next chapter, the next course, or the
// finished course itself), each on one line and centred. A click anywhere on it, Space or Return
// goes to the delegate (held weakly); without one it does nothing. Focus from the keyboard rings
// the card.
//
// The owner makes it with the frame it starts from, keeps its width and sizes it to its fitting
// height, sizeHint().
//
// Object names for tests: "bannerInstruction", "bannerImage", "bannerTitle".
class ChapterEndBannerView : public TappableCell {
    Q_OBJECT
public:
    static constexpr double shadowOpacity = 0.15;

    ChapterEndBannerView(const QRect& frame, const LMRChapter& chapter, QWidget* parent = nullptr);
    ChapterEndBannerView(const QRect& frame, const LMRTutorial& tutorial,
                         QWidget* parent = nullptr);

    ChapterEndBannerViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ChapterEndBannerViewDelegate* delegate) { m_delegate.set(delegate); }
    const ChapterEndBannerContent& content() const { return m_content; }
    QLabel* imageView() const { return m_imageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* instructionLabel() const { return m_instructionLabel; }

    // The fitting height at the current width.
    QSize sizeHint() const override;
    // Reads the fonts again after the device profile changed.
    void applyDeviceLook();

    // Following the card's corners.
    FocusRing::Outline focusRingOutline() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ChapterEndBannerView(const QRect& frame, ChapterEndBannerContent content, QWidget* parent);
    ChapterEndLayout::BannerFrames bannerFrames() const;
    void layoutViews();
    void tapped();

    ChapterEndBannerContent m_content;
    WeakDelegate<ChapterEndBannerViewDelegate> m_delegate;
    RoundedCardView* m_containerView;
    QLabel* m_imageView;
    QLabel* m_titleLabel;
    QLabel* m_instructionLabel;
};

} // namespace quillo
