#include "LMRModalTransitionAnimator.h"

#include "LMRSnapshotView.h"
#include "LMRTransitionContext.h"

#include "platform/ScreenTransition.h"
#include "platform/TimingFunction.h"

#include <QPropertyAnimation>

namespace quillo {

LMRModalTransitionAnimator::LMRModalTransitionAnimator(
    LMRViewController::ModalTransitionStyle style, bool presenting)
    : m_style(style), m_presenting(presenting) {}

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
    if (!container || !presented) {
        context->completeTransition(false);
        return;
    }
    auto* picture = LMRSnapshotView::snapshot(presented, presented->size(), container);
    picture->move(presented->pos());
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
        animation->setStartValue(start.topLeft().toPoint());
        animation->setEndValue(end.topLeft().toPoint());
        animation->setEasingCurve(m_presenting ? TimingFunction::easeOut()
                                               : TimingFunction::easeIn());
    } else {
        animation = new QPropertyAnimation(picture, "opacity", picture);
        animation->setStartValue(m_presenting ? 0.0 : 1.0);
        animation->setEndValue(m_presenting ? 1.0 : 0.0);
        animation->setEasingCurve(TimingFunction::easeInEaseOut());
    }
    animation->setDuration(int(transitionDuration(*context) * 1000));
    QObject::connect(animation, &QAbstractAnimation::finished, picture, [context, picture] {
        picture->deleteLater();
        context->completeTransition(true);
    });
    animation->start();
}

} // namespace quillo
