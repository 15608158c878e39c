#pragma once

#include "gui/kit/LMRSheetAnimator.h"
#include "gui/kit/LMRViewControllerTransitioningDelegate.h"

namespace quillo {

// Presents and dismisses with the sheet transition, with the delegate's edge offset (110 points
// at the sides and 140 at the top and bottom unless given).
class LMRSheetAnimatorDelegate : public LMRViewControllerTransitioningDelegate {
public:
    static constexpr EdgeOffset defaultEdgeOffset{110, 140};

    LMRSheetAnimatorDelegate() = default;
    explicit LMRSheetAnimatorDelegate(EdgeOffset edgeOffset) : m_edgeOffset(edgeOffset) {}

    EdgeOffset edgeOffset() const { return m_edgeOffset; }
    void setEdgeOffset(EdgeOffset offset) { m_edgeOffset = offset; }

    std::unique_ptr<LMRViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(LMRViewController* presented,
                                              LMRViewController* presenting,
                                              LMRViewController* source) override;
    std::unique_ptr<LMRViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(LMRViewController* dismissed) override;

private:
    EdgeOffset m_edgeOffset = defaultEdgeOffset;
};

} // namespace quillo
