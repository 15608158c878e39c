/*
 * Animates presenting or dismissing a sheet by sliding a snapshot of the view rather than the view
 * itself, while the container's background colour fades between clear and the transition dim. On
 * push, the view is placed in its inset frame, its corners masked by RoundedCorners, and
 * snapshotted at that frame's size. The snapshot then slides from below the window to the
 * container centre. On pop, the snapshot starts where the view is and slides down. In both cases
 * the live view stays hidden until completeWhenAnimationEnds deletes the snapshot and, after a
 * push, shows the view again.
 */
#include "gui/kit/LMRSheetAnimator.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/LMRSnapshotView.h"
#include "gui/kit/LMRTransitionContext.h"

#include "core/style/TimingFunction.h"

#include <QBitmap>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <cmath>

namespace quillo {

namespace {
// Keeps the live card's corners rounded at every size it takes; its picture rounds them
// antialiased.
class RoundedCorners : public QObject {
public:
    // Parented to the card, so it is destroyed with it. It masks the card at once and again on
    // every resize.
    explicit RoundedCorners(QWidget* card) : QObject(card) {
        card->installEventFilter(this);
        apply(card);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            apply(static_cast<QWidget*>(watched));
        // Returning false lets the resize still reach the card.
        return false;
    }

private:
    static void apply(QWidget* card) {
        QBitmap bitmap(card->size());
        // color0 leaves a pixel outside the mask and color1 keeps it, so only the rounded
        // rectangle stays visible.
        bitmap.fill(Qt::color0);
        QPainter painter(&bitmap);
        painter.setBrush(Qt::color1);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(card->rect()), LMRSheetAnimator::cornerRadius,
                                LMRSheetAnimator::cornerRadius);
        painter.end();
        card->setMask(QRegion(bitmap));
    }
};
} // namespace

QMargins LMRSheetAnimator::margins() const {
    // The offsets are rounded to whole points. The default 110 and 140 give margins of 110 at the
    // left and right and 140 at the top and bottom.
    const int h = int(std::lround(m_edgeOffset.horizontal));
    const int v = int(std::lround(m_edgeOffset.vertical));
    return {h, v, h, v};
}

QRect LMRSheetAnimator::sheetFrameForContext(const LMRTransitionContext& context) const {
    // For example, a 1000 × 800 container with the default offset gives a 780 × 520 frame at (110,
    // 140).
    return context.containerView()->rect().marginsRemoved(margins());
}

double LMRSheetAnimator::transitionDuration(const LMRTransitionContext&) const {
    return duration;
}

void LMRSheetAnimator::animateTransition(const std::shared_ptr<LMRTransitionContext>& context) {
    LMRPresentationContainer* container = context->containerView();
    QWidget* moving =
        m_push ? static_cast<QWidget*>(context->toViewController()) : context->fromViewController();
    // Without a container or a view, the transition reports failure and nothing animates.
    if (!container || !moving) {
        context->completeTransition(false);
        return;
    }
    const QRectF bounds = container->rect();
    // Below the window: the centre one whole window height further down.
    const QPointF offScreen(bounds.center().x(), bounds.center().y() + bounds.bottom());
    LMRSnapshotView* picture = nullptr;
    if (m_push) {
        const QRect frame = sheetFrameForContext(*context);
        container->placeContentView(moving, margins());
        new RoundedCorners(moving);
        // The snapshot is taken at the sheet frame's size, so the picture matches the card it
        // stands for.
        picture = LMRSnapshotView::snapshot(moving, frame.size(), container);
        picture->setCenter(offScreen);
    } else {
        picture = LMRSnapshotView::snapshot(moving, moving->size(), container);
        // A dismissal starts from wherever the live view currently is.
        picture->setCenter(QRectF(moving->geometry()).center());
    }
    picture->setCornerRadius(cornerRadius);
    // Only the picture moves during the animation. After a push the live view is shown again at
    // the end, and after a pop it stays hidden.
    moving->hide();
    const QPointF target = m_push ? bounds.center() : offScreen;

    QColor dimmed = Colors::qcolor(Color::viewControllerTransitionBackgroundColor());
    QColor clear = dimmed;
    clear.setAlpha(0);
    const int ms = AnimationDurations::fromSeconds(transitionDuration(*context));
    const QEasingCurve curve = m_push ? TimingFunction::easeOut() : TimingFunction::easeIn();
    // Parented to the picture, so deleting the picture also deletes the animations.
    auto* group = new QParallelAnimationGroup(picture);
    auto* slide = new QPropertyAnimation(picture, "center", group);
    // With no start value, the slide starts from the picture's current centre, set above.
    slide->setEndValue(target);
    auto* dim = new QPropertyAnimation(container, "backgroundColor", group);
    dim->setStartValue(m_push ? clear : dimmed);
    dim->setEndValue(m_push ? dimmed : clear);
    for (QPropertyAnimation* animation : {slide, dim}) {
        animation->setDuration(ms);
        animation->setEasingCurve(curve);
    }
    LMRTransitionContext::completeWhenAnimationEnds(
        context, group, [picture, moving = QPointer<QWidget>(moving), push = m_push](bool) {
            picture->deleteLater();
            if (push && moving)
                moving->show();
        });
    group->start();
}

} // namespace quillo
