#pragma once

#include <QObject>

#include <functional>

class QPainter;
class QPen;
class QRect;
class QVariantAnimation;

namespace quillo {

// The kit's waiting sign: an arc that turns clockwise, once a `turnMilliseconds`, while started.
// Its owner draws it in its paint event and repaints on every step.
class TurningArc : public QObject {
    Q_OBJECT
public:
    TurningArc(int turnMilliseconds, std::function<void()> stepped, QObject* parent);

    void start();
    void stop();
    // An arc of `spanDegrees` in the rectangle, at the current turn.
    void draw(QPainter& painter, const QRect& rect, const QPen& pen, int spanDegrees) const;

private:
    QVariantAnimation* m_turn;
    int m_angle = 0;
};

} // namespace quillo
