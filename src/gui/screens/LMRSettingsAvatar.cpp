#include "gui/screens/LMRSettingsAvatar.h"

#include "gui/kit/Colors.h"

#include "core/style/Color.h"

#include <QPainter>
#include <QPainterPath>

namespace quillo {

namespace {
constexpr double figureSide = 55;
constexpr double figureLeft = 12;
constexpr double ringStroke = 5.08;
constexpr QRectF shoulders{11.85, 33.45, 31.3, 33};
constexpr double shouldersClipRadius = 12;
constexpr double shouldersStrokeRadius = 11;
constexpr QRectF head{18, 10, 20, 20};
constexpr double partStroke = 6;
// The distance of a circle's cubic control points from the corners of its square, for a
// diameter of 55 (the standard four-curve approximation).
constexpr double controlInset = 12.31;

// The circle inscribed in the square, as four cubic curves from its bottom centre through its
// right, top and left midpoints.
QPainterPath circle(const QRectF& square) {
    const double k = controlInset * square.width() / figureSide;
    const double l = square.left(), t = square.top(), r = square.right(), b = square.bottom();
    const double cx = square.center().x(), cy = square.center().y();
    QPainterPath path;
    path.moveTo(cx, b);
    path.cubicTo(r - k, b, r, b - k, r, cy);
    path.cubicTo(r, t + k, r - k, t, cx, t);
    path.cubicTo(l + k, t, l, t + k, l, cy);
    path.cubicTo(l, b - k, l + k, b, cx, b);
    path.closeSubpath();
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Strokes the outline with double the width it shows, clipped to the shape.
void strokeInside(QPainter& painter, const QPainterPath& clip, const QPainterPath& outline,
                  double width) {
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.strokePath(outline, QPen(painter.pen().color(), width));
    painter.restore();
}
} // namespace

LMRSettingsAvatar::LMRSettingsAvatar(QWidget* parent) : QWidget(parent) {
    setFixedSize(width, height);
    setAttribute(Qt::WA_TranslucentBackground);
}

void LMRSettingsAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawAvatarWithFrame(painter, rect());
}

void LMRSettingsAvatar::drawAvatarWithFrame(QPainter& painter, const QRectF& frame) {
    const QRectF figure(frame.left() + figureLeft, frame.top() + frame.height() - figureSide,
                        figureSide, figureSide);
    const auto inFigure = [&figure](const QRectF& part) {
        return part.translated(figure.topLeft());
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Colors::qcolor(Color::mediumGray()));

    const QPainterPath ring = circle(figure);
    painter.save();
    painter.setClipPath(ring, Qt::IntersectClip);
    strokeInside(painter, ring, ring, ringStroke);
    strokeInside(painter, roundedRect(inFigure(shoulders), shouldersClipRadius),
                 roundedRect(inFigure(shoulders), shouldersStrokeRadius), partStroke);
    painter.restore();

    const QPainterPath headCircle = circle(inFigure(head));
    strokeInside(painter, headCircle, headCircle, partStroke);
    painter.restore();
}

} // namespace quillo
