/*
 * Each call returns a new warp animator, with push true for a presentation and false for a
 * dismissal, whatever controllers are passed. The presented controller keeps it until it calls
 * completeTransition().
 */
#include "gui/kit/LMRWarpAnimatorDelegate.h"

#include "gui/kit/LMRWarpAnimator.h"

namespace quillo {

std::unique_ptr<LMRViewControllerAnimatedTransitioning>
LMRWarpAnimatorDelegate::animationControllerForPresentedController(LMRViewController*,
                                                                   LMRViewController*,
                                                                   LMRViewController*) {
    return std::make_unique<LMRWarpAnimator>(true);
}

std::unique_ptr<LMRViewControllerAnimatedTransitioning>
LMRWarpAnimatorDelegate::animationControllerForDismissedController(LMRViewController*) {
    return std::make_unique<LMRWarpAnimator>(false);
}

} // namespace quillo
