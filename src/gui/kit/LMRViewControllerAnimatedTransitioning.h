#pragma once

#include <memory>

namespace quillo {

class LMRTransitionContext;

// A custom presentation or dismissal animation. One animator serves one transition: it is kept
// alive until it calls the context's completeTransition().
class LMRViewControllerAnimatedTransitioning {
public:
    virtual ~LMRViewControllerAnimatedTransitioning() = default;
    // In seconds.
    virtual double transitionDuration(const LMRTransitionContext& context) const = 0;
    virtual void animateTransition(const std::shared_ptr<LMRTransitionContext>& context) = 0;
};

} // namespace quillo
