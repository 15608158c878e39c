#pragma once

#include "gui/kit/LMRViewControllerAnimatedTransitioning.h"

#include <QMargins>
#include <QRect>

namespace quillo {

// How far a sheet stays from the edges of its window: `horizontal` on the left and the right,
// `vertical` at the top and the bottom, in points.
struct EdgeOffset {
    double horizontal = 0;
    double vertical = 0;
    bool operator==(const EdgeOffset&) const = default;
};

// The sheet transition: presenting, the screen becomes a card with corners rounded by 7, inset
// from the window's edges by the edge offset, that slides up from below the window while the
// window behind it dims to black at 84 %; dismissing, it slides back down while the dimming
// clears. 0.23 s, ease-out up and ease-in down.
class LMRSheetAnimator : public LMRViewControllerAnimatedTransitioning {
public:
    static constexpr double duration = 0.23;
    static constexpr double cornerRadius = 7;

    LMRSheetAnimator(bool push, EdgeOffset edgeOffset) : m_push(push), m_edgeOffset(edgeOffset) {}

    bool push() const { return m_push; }
    void setPush(bool push) { m_push = push; }
    EdgeOffset edgeOffset() const { return m_edgeOffset; }
    void setEdgeOffset(EdgeOffset offset) { m_edgeOffset = offset; }

    // The container's bounds less the edge offset on every side.
    QRect sheetFrameForContext(const LMRTransitionContext& context) const;

    double transitionDuration(const LMRTransitionContext& context) const override;
    void animateTransition(const std::shared_ptr<LMRTransitionContext>& context) override;

private:
    QMargins margins() const;

    bool m_push;
    EdgeOffset m_edgeOffset;
};

} // namespace quillo
