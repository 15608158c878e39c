#pragma once

#include "gui/kit/LMRViewControllerAnimatedTransitioning.h"

#include <memory>

namespace quillo {

class LMRViewController;

// Supplies the animators of a controller's animated presentation and dismissal; set with
// LMRViewController::setTransitioningDelegate() on the controller to be presented. A null
// animator keeps the controller's modal transition style.
class LMRViewControllerTransitioningDelegate {
public:
    virtual ~LMRViewControllerTransitioningDelegate() = default;
    virtual std::unique_ptr<LMRViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(LMRViewController* presented,
                                              LMRViewController* presenting,
                                              LMRViewController* source) = 0;
    virtual std::unique_ptr<LMRViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(LMRViewController* dismissed) = 0;
};

} // namespace quillo
