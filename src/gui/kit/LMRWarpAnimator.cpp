/*
 * Animates the warp transition for one presentation or dismissal. It puts a picture of the
 * arriving or leaving screen into the presentation layer, hides the real screen, and animates the
 * picture's opacity and scale together. When presenting, the presented screen is placed in the
 * layer first and shown once the animation ends. When dismissing, it stays hidden. The transition
 * context completes the transition when the animation group ends.
 */
#include "gui/kit/LMRWarpAnimator.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/LMRSnapshotView.h"
#include "gui/kit/LMRTransitionContext.h"

#include "core/style/TimingFunction.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace quillo {

double LMRWarpAnimator::transitionDuration(const LMRTransitionContext&) const {
    return duration;
}

void LMRWarpAnimator::animateTransition(const std::shared_ptr<LMRTransitionContext>& context) {
    LMRPresentationContainer* container = context->containerView();
    LMRViewController* from = context->fromViewController();
    LMRViewController* to = context->toViewController();
    // Presenting pictures the incoming screen (to); dismissing pictures the outgoing one (from).
    QWidget* pictured = m_push ? static_cast<QWidget*>(to) : from;
    // Without a layer or a screen to picture there is nothing to animate, so the transition
    // completes at once and reports false.
    if (!container || !pictured) {
        context->completeTransition(false);
        return;
    }
    // Views have no opacity of their own here: a view at opacity 0 is hidden while its picture
    // stands in for it.
    auto* picture = LMRSnapshotView::snapshot(pictured, container->size(), container);
    // The starting values match the animation's first frame, so nothing flickers before the group
    // starts: a push starts at warpScale and transparent, a dismissal at full size and opaque.
    picture->setScale(m_push ? warpScale : 1.0);
    picture->setOpacity(m_push ? 0.0 : 1.0);
    if (m_push)
        container->placeContentView(to);
    // The real screen stays hidden while its picture stands in for it.
    pictured->hide();

    const int ms = AnimationDurations::fromSeconds(transitionDuration(*context));
    // Parented to the picture, so the group and its animations go when the picture is deleted.
    auto* group = new QParallelAnimationGroup(picture);
    // A push fades in from 0 to 1 and shrinks from 3.2 to 1; a dismissal runs both the other way.
    for (const auto& [property, start, end] :
         {std::tuple{"opacity", m_push ? 0.0 : 1.0, m_push ? 1.0 : 0.0},
          std::tuple{"scale", m_push ? warpScale : 1.0, m_push ? 1.0 : warpScale}}) {
        auto* animation = new QPropertyAnimation(picture, property, group);
        animation->setStartValue(start);
        animation->setEndValue(end);
        animation->setDuration(ms);
        animation->setEasingCurve(TimingFunction::easeInEaseOut());
    }
    // The lambda captures the context and so keeps it alive until the group ends; its bool
    // argument is ignored.
    LMRTransitionContext::completeWhenAnimationEnds(context, group,
                                                    [context, picture, push = m_push](bool) {
                                                        picture->deleteLater();
                                                        // Only a push shows the real screen in place of the
                                                        // picture; the context is asked again in case the
                                                        // controller is gone.
                                                        if (push && context->toViewController())
                                                            context->toViewController()->show();
                                                    });
    group->start();
}

} // namespace quillo
