/*
 * Animates a modal presentation or dismissal by hiding the presented controller and moving or
 * fading a snapshot of it in the container instead. For a form sheet, the container's background
 * is animated between clear and the dim colour at the same time, in the same parallel group. The
 * transition context completes when the group ends, and the snapshot is then deleted.
 */
#include "gui/kit/LMRModalTransitionAnimator.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/LMRSnapshotView.h"
#include "gui/kit/LMRTransitionContext.h"

#include "core/style/ScreenTransition.h"
#include "core/style/TimingFunction.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace quillo {

LMRModalTransitionAnimator::LMRModalTransitionAnimator(
    LMRViewController::ModalTransitionStyle style, bool presenting)
    : m_style(style), m_presenting(presenting) {}

// The context is not used; every style other than cover vertical takes the cross-dissolve
// duration.
double LMRModalTransitionAnimator::transitionDuration(const LMRTransitionContext&) const {
    return m_style == LMRViewController::ModalTransitionStyle::coverVertical
               ? coverVerticalDuration
               : crossDissolveDuration;
}

void LMRModalTransitionAnimator::animateTransition(
    const std::shared_ptr<LMRTransitionContext>& context) {
    LMRPresentationContainer* container = context->containerView();
    LMRViewController* presented =
        m_presenting ? context->toViewController() : context->fromViewController();
    // Without a container or a presented controller, the transition completes unsuccessfully and
    // nothing is animated.
    if (!container || !presented) {
        context->completeTransition(false);
        return;
    }
    auto* picture = LMRSnapshotView::snapshot(presented, presented->size(), container);
    const QPoint place = presented->pos();
    picture->move(place);
    // Hidden so that only the picture is seen to move or fade.
    presented->hide();

    QPropertyAnimation* animation = nullptr;
    if (m_style == LMRViewController::ModalTransitionStyle::coverVertical) {
        const auto frames =
            ScreenTransition::frames(m_presenting ? ScreenTransition::Kind::moveInFromBottom
                                                  : ScreenTransition::Kind::revealToBottom,
                                     container->size());
        const QRectF start = m_presenting ? frames.incomingStart : frames.outgoingStart;
        const QRectF end = m_presenting ? frames.incomingEnd : frames.outgoingEnd;
        animation = new QPropertyAnimation(picture, "pos", picture);
        // The frames' corners are offsets added to the controller's position: an offset of (0,
        // 600) starts the picture 600 px below it.
        animation->setStartValue(place + start.topLeft().toPoint());
        animation->setEndValue(place + end.topLeft().toPoint());
        animation->setEasingCurve(m_presenting ? TimingFunction::easeOut()
                                               : TimingFunction::easeIn());
    } else {
        // Fades the picture's opacity from 0 to 1 when presenting, and back to 0 when dismissing.
        animation = new QPropertyAnimation(picture, "opacity", picture);
        animation->setStartValue(m_presenting ? 0.0 : 1.0);
        animation->setEndValue(m_presenting ? 1.0 : 0.0);
        animation->setEasingCurve(TimingFunction::easeInEaseOut());
    }
    const int duration = AnimationDurations::fromSeconds(transitionDuration(*context));
    animation->setDuration(duration);
    // Parented to the picture, so deleting the picture also deletes the group and its animations.
    auto* group = new QParallelAnimationGroup(picture);
    group->addAnimation(animation);
    if (presented->modalPresentationStyle() ==
        LMRViewController::ModalPresentationStyle::formSheet) {
        // The dimming comes and goes with the sheet.
        const QColor dimmed = LMRViewController::formSheetDimColor();
        QColor clear = dimmed;
        clear.setAlpha(0);
        // Runs for the same duration as the picture, so the dimming and the sheet begin and end
        // together.
        auto* dim = new QPropertyAnimation(container, "backgroundColor", group);
        dim->setStartValue(m_presenting ? clear : dimmed);
        dim->setEndValue(m_presenting ? dimmed : clear);
        dim->setDuration(duration);
        group->addAnimation(dim);
    }
    // The completion flag is ignored: the picture is deleted whether or not the transition
    // finished.
    LMRTransitionContext::completeWhenAnimationEnds(context, group,
                                                    [picture](bool) { picture->deleteLater(); });
    // Started only after the completion hook is attached, so the end of the group is always
    // observed.
    group->start();
}

} // namespace quillo
