#pragma once

#include "gui/kit/LMRViewController.h"
#include "gui/kit/LMRViewControllerAnimatedTransitioning.h"

namespace quillo {

// The presentation animations of controllers without a transitioning delegate. Cover vertical: a
// picture of the presented controller comes up from the bottom edge over the presenter (0.35 s,
// ease-out) and goes back down when dismissed (ease-in). Cross-dissolve: it fades in and out
// (0.25 s, ease-in-ease-out).
class LMRModalTransitionAnimator : public LMRViewControllerAnimatedTransitioning {
public:
    static constexpr double coverVerticalDuration = 0.35;
    static constexpr double crossDissolveDuration = 0.25;

    LMRModalTransitionAnimator(LMRViewController::ModalTransitionStyle style, bool presenting);

    double transitionDuration(const LMRTransitionContext& context) const override;
    void animateTransition(const std::shared_ptr<LMRTransitionContext>& context) override;

private:
    LMRViewController::ModalTransitionStyle m_style;
    bool m_presenting;
};

} // namespace quillo
