/*
 * Turns an arc with a looping QVariantAnimation from 0 to 360. Each new value stores the angle and
 * calls `stepped` so the owner repaints, and draw paints the arc at that angle.
 */
#include "gui/kit/TurningArc.h"

#include <QPainter>
#include <QVariantAnimation>

namespace quillo {

TurningArc::TurningArc(int turnMilliseconds, std::function<void()> stepped, QObject* parent)
    : QObject(parent), m_turn(new QVariantAnimation(this)) {
    m_turn->setStartValue(0);
    m_turn->setEndValue(360);
    m_turn->setDuration(turnMilliseconds);
    // -1 repeats the turn until stop is called.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this,
            [this, stepped = std::move(stepped)](const QVariant& value) {
                m_angle = value.toInt();
                stepped();
            });
}

void TurningArc::start() {
    m_turn->start();
}

void TurningArc::stop() {
    m_turn->stop();
}

void TurningArc::draw(QPainter& painter, const QRect& rect, const QPen& pen,
                      int spanDegrees) const {
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts sixteenths of a degree, counter-clockwise: a negative start turns it clockwise.
    painter.drawArc(rect, -m_angle * 16, spanDegrees * 16);
}

} // namespace quillo
