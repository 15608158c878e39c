#include "gui/kit/LMRTransitionContext.h"

#include <QAbstractAnimation>

namespace quillo {

LMRTransitionContext::LMRTransitionContext(LMRPresentationContainer* container,
                                           LMRViewController* from, LMRViewController* to,
                                           std::function<void(bool finished)> completion)
    : m_container(container), m_from(from), m_to(to), m_completion(std::move(completion)) {}

void LMRTransitionContext::completeTransition(bool finished) {
    if (auto completion = std::exchange(m_completion, nullptr))
        completion(finished);
}

void LMRTransitionContext::finishNow() {
    // Stopped at its end, the animation completes the transition as it would have, tidying up.
    if (m_animation) {
        m_animation->setCurrentTime(m_animation->totalDuration());
        m_animation->stop();
    }
    completeTransition(true);
}

void LMRTransitionContext::abandon() {
    m_completion = nullptr;
    if (m_animation)
        m_animation->stop();
}

void LMRTransitionContext::completeWhenAnimationEnds(
    const std::shared_ptr<LMRTransitionContext>& context, QAbstractAnimation* animation,
    std::function<void(bool finished)> ending) {
    // Read now: a group being destroyed reports its stop from its base class's destructor, where
    // its duration can no longer be asked for.
    const int total = animation->totalDuration();
    context->m_animation = animation;
    QObject::connect(
        animation, &QAbstractAnimation::stateChanged, animation,
        [context, animation, total, ending = std::move(ending)](QAbstractAnimation::State now) {
            if (now != QAbstractAnimation::Stopped || !context->m_completion)
                return;
            const bool finished = animation->currentTime() >= total;
            if (ending)
                ending(finished);
            context->completeTransition(finished);
        });
    // Without a receiver: the animation is gone by the time this runs.
    QObject::connect(animation, &QObject::destroyed,
                     [context] { context->completeTransition(false); });
}

} // namespace quillo
