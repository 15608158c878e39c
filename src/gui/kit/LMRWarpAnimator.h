#pragma once

#include "gui/kit/LMRViewControllerAnimatedTransitioning.h"

namespace quillo {

// The warp transition: presenting, a picture of the presented screen zooms down from 3.2 times
// its size while fading in; dismissing, the picture zooms up to 3.2 times while fading out. The
// presented screen fills its layer. 0.21 s, ease-in-ease-out.
class LMRWarpAnimator : public LMRViewControllerAnimatedTransitioning {
public:
    static constexpr double duration = 0.21;
    static constexpr double warpScale = 3.2;

    explicit LMRWarpAnimator(bool push) : m_push(push) {}

    bool push() const { return m_push; }
    void setPush(bool push) { m_push = push; }

    double transitionDuration(const LMRTransitionContext& context) const override;
    void animateTransition(const std::shared_ptr<LMRTransitionContext>& context) override;

private:
    bool m_push;
};

} // namespace quillo
