/*
 * Hands out a new LMRSheetAnimator for each presentation (push) and each dismissal (pop), built
 * with the edge offset held at that moment. A later setEdgeOffset() therefore affects only
 * transitions that start afterwards.
 */
#include "gui/kit/LMRSheetAnimatorDelegate.h"

namespace quillo {

std::unique_ptr<LMRViewControllerAnimatedTransitioning>
LMRSheetAnimatorDelegate::animationControllerForPresentedController(LMRViewController*,
                                                                    LMRViewController*,
                                                                    LMRViewController*) {
    return std::make_unique<LMRSheetAnimator>(true, m_edgeOffset);
}

std::unique_ptr<LMRViewControllerAnimatedTransitioning>
LMRSheetAnimatorDelegate::animationControllerForDismissedController(LMRViewController*) {
    return std::make_unique<LMRSheetAnimator>(false, m_edgeOffset);
}

} // namespace quillo
