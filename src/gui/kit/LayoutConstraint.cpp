/*
 * Keeps a layout distance as a set value and a shown value, moving the shown one to the set one
 * either at once or through a QVariantAnimation. Every change of the shown value goes through
 * show(), which emits shownConstantChanged(); applyAsBottomMargin() subscribes a layout to that
 * signal. Only one animation runs at a time: each new change stops the one under way before
 * starting its own.
 */
#include "gui/kit/LayoutConstraint.h"

#include "core/style/TimingFunction.h"
#include "gui/kit/AnimationDurations.h"

#include <QLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace quillo {

LayoutConstraint::LayoutConstraint(double constant, QObject* parent)
    : QObject(parent), m_constant(constant), m_shown(constant) {}

LayoutConstraint::~LayoutConstraint() {
    // The animation, deleted with us, would still report that it stopped.
    if (m_animation)
        m_animation->disconnect();
}

void LayoutConstraint::setConstant(double constant) {
    if (m_animation)
        m_animation->stop();
    m_constant = constant;
    show(constant);
}

// Stopping the earlier animation runs its finished callback before the new constant is stored.
void LayoutConstraint::animateToConstant(double constant, double seconds, QObject* context,
                                         std::function<void()> finished) {
    if (m_animation)
        m_animation->stop();
    m_constant = constant;
    // Zero or negative durations skip the animation; finished is still deferred so callers always
    // get it asynchronously.
    if (seconds <= 0) {
        show(constant);
        QTimer::singleShot(0, context, std::move(finished));
        return;
    }
    auto* animation = new QVariantAnimation(this);
    // Starting from the shown value, not the old constant, lets an interrupted move continue from
    // where it is on screen.
    animation->setStartValue(m_shown);
    animation->setEndValue(constant);
    animation->setDuration(AnimationDurations::fromSeconds(seconds));
    animation->setEasingCurve(TimingFunction::easeInEaseOut());
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { show(value.toDouble()); });
    // Interrupted or not, the move ends when the animation stops.
    connect(animation, &QAbstractAnimation::stateChanged, context,
            [finished = std::move(finished)](QAbstractAnimation::State state) {
                if (state == QAbstractAnimation::Stopped)
                    finished();
            });
    m_animation = animation;
    // DeleteWhenStopped frees the animation once it ends, which also nulls the QPointer in
    // m_animation.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void LayoutConstraint::applyAsBottomMargin(QLayout* layout) {
    // The layout is held through a QPointer so a layout deleted before this constraint is skipped.
    const auto apply = [layout = QPointer<QLayout>(layout)](double shown) {
        if (!layout)
            return;
        QMargins margins = layout->contentsMargins();
        // The margin is the negated shown value, rounded: -275.6 gives a bottom margin of 276.
        margins.setBottom(int(std::lround(-shown)));
        layout->setContentsMargins(margins);
    };
    connect(this, &LayoutConstraint::shownConstantChanged, layout, apply);
    apply(m_shown);
}

void LayoutConstraint::show(double value) {
    m_shown = value;
    Q_EMIT shownConstantChanged(value);
}

} // namespace quillo
