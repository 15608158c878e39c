#pragma once

#include "gui/kit/LMRPresentationContainer.h"
#include "gui/kit/LMRViewController.h"

#include <QAbstractAnimation>
#include <QPointer>

#include <functional>
#include <memory>

namespace quillo {

// What an animator works with during one presentation or dismissal: the container layer, the
// controller shown before (from) and the one shown after (to). When presenting, "to" is the
// presented controller, already a hidden child of the container at the container's size, and
// "from" the presenter; when dismissing it is the other way round. The animator must call
// completeTransition() once its animation ends; later calls do nothing.
class LMRTransitionContext {
public:
    LMRTransitionContext(LMRPresentationContainer* container, LMRViewController* from,
                         LMRViewController* to, std::function<void(bool finished)> completion);

    LMRPresentationContainer* containerView() const { return m_container; }
    // Either may be null when it was destroyed during the transition.
    LMRViewController* fromViewController() const { return m_from; }
    LMRViewController* toViewController() const { return m_to; }

    void completeTransition(bool finished);
    // Ends the transition now, as if its animation had run to its end: the screen whose presenter
    // goes cannot wait for it.
    void finishNow();
    // Stops the transition where it is, and nothing of it runs any more, neither its completion
    // nor the animation's tidying: what it animates goes with the container.
    void abandon();

    // Completes the transition when the animation ends: finished when it ran to its end,
    // unfinished when it was stopped before, or destroyed with what it animates (a window
    // closing). `ending` tidies up first when the animation stopped, with the same flag.
    static void completeWhenAnimationEnds(const std::shared_ptr<LMRTransitionContext>& context,
                                          QAbstractAnimation* animation,
                                          std::function<void(bool finished)> ending);

private:
    QPointer<LMRPresentationContainer> m_container;
    QPointer<LMRViewController> m_from;
    QPointer<LMRViewController> m_to;
    std::function<void(bool)> m_completion;
    // The animation that completes the transition (completeWhenAnimationEnds), while it runs.
    QPointer<QAbstractAnimation> m_animation;
};

} // namespace quillo
