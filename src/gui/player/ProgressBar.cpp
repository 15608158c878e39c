/*
 * Paints a grey capsule track and, over it, a gradient capsule whose width is m_fraction of the
 * track. The counts only set the target share. updateProgressWith defers updateFill to the event
 * loop, which either jumps m_fraction to the target or animates it from the current share,
 * repainting at each step. A new update stops any running animation, and the next one starts from
 * wherever that one stopped.
 */
#include "gui/player/ProgressBar.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace quillo {

namespace {
const QColor gradientStart = QColor::fromRgbF(0, 0.804f, 0.435f);
const QColor gradientEnd = QColor::fromRgbF(0.541f, 0.886f, 0.29f);

void drawCapsule(QPainter& painter, const QRectF& rect, const QBrush& brush) {
    const double radius = rect.height() / 2;
    painter.setBrush(brush);
    painter.drawRoundedRect(rect, radius, radius);
}
} // namespace

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {
    setContentsMargins(margin, margin, margin, margin);
    setMinimumHeight(int(barHeight) + 2 * margin);
}

void ProgressBar::updateProgressWith(qsizetype count, bool animated) {
    m_solvedLessonCount = count;
    // With this as context, the queued call is dropped if the bar is destroyed first. Each queued
    // call reads the counts when it runs, so several updates within one turn all use the latest
    // count.
    QTimer::singleShot(0, this, [this, animated] { updateFill(animated); });
}

void ProgressBar::updateFill(bool animated) {
    const double target = targetFraction();
    // The animation was started with DeleteWhenStopped, so stopping it deletes it and the QPointer
    // becomes null.
    if (m_animation)
        m_animation->stop();
    if (!animated) {
        m_fraction = target;
        update();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    // Starting from the current share lets an interrupted slide continue from where it stopped
    // instead of jumping.
    animation->setStartValue(m_fraction);
    animation->setEndValue(target);
    animation->setDuration(AnimationDurations::fromSeconds(animationDuration));
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fraction = value.toDouble();
        update();
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

double ProgressBar::targetFraction() const {
    if (m_lessonCount <= 0)
        return 0;
    // For example, 3 of 12 gives 0.25, 15 of 12 is held at 1.0, and a count of 0 gives 0 without
    // dividing.
    return std::clamp(double(m_solvedLessonCount) / double(m_lessonCount), 0.0, 1.0);
}

QRectF ProgressBar::trackRect() const {
    const QRectF area = contentsRect();
    // The track is centred vertically: at the minimum height of 26 its top is 8.
    return {area.left(), (height() - barHeight) / 2, area.width(), barHeight};
}

QRectF ProgressBar::filledRect() const {
    QRectF fill = trackRect();
    // The fill shares the track's left edge and height; a 200-wide track at 0.25 gets a fill 50
    // wide.
    fill.setWidth(fill.width() * m_fraction);
    return fill;
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    drawCapsule(painter, trackRect(), Colors::qcolor(Color::lessonViewModuleBorderdColor()));
    const QRectF fill = filledRect();
    // At a zero share only the track is drawn.
    if (fill.width() <= 0)
        return;
    QLinearGradient gradient(fill.topLeft(), fill.bottomRight());
    gradient.setColorAt(0, gradientStart);
    gradient.setColorAt(1, gradientEnd);
    drawCapsule(painter, fill, gradient);
}

} // namespace quillo
