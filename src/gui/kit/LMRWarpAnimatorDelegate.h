#pragma once

#include "gui/kit/LMRViewControllerTransitioningDelegate.h"

namespace quillo {

// Presents and dismisses with the warp transition: set it on the screen to be presented with
// setTransitioningDelegate().
class LMRWarpAnimatorDelegate : public LMRViewControllerTransitioningDelegate {
public:
    std::unique_ptr<LMRViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(LMRViewController* presented,
                                              LMRViewController* presenting,
                                              LMRViewController* source) override;
    std::unique_ptr<LMRViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(LMRViewController* dismissed) override;
};

} // namespace quillo
