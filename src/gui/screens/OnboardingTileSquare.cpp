/*
 * Positions and paints the tile shape that goal tiles and the task button share. layout centres a
 * square of the given side at the top of the view, puts the title under it and returns the square.
 * The caller keeps that square and passes it back to paint.
 */
#include "gui/screens/OnboardingTileSquare.h"

#include "gui/screens/OnboardingLabels.h"

#include "core/app/OnboardingQuestionLayout.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace quillo {

namespace {
using Layout = OnboardingQuestionLayout;
} // namespace

QRectF OnboardingTileSquare::layout(QLabel* image, QLabel* title, double side, double width) {
    // Centred across: a view 136 wide with a side of 120 leaves 8 on each side.
    const QRectF square((width - side) / 2, 0, side, side);
    image->setGeometry(square.toRect());
    const double titleTop = square.bottom() + Layout::tileTitleSpacing;
    title->setGeometry(
        QRectF(square.left(), titleTop, side, OnboardingLabels::tileTitleHeight(title, side))
            .toRect());
    return square;
}

void OnboardingTileSquare::paint(QPainter& painter, const QRectF& square, const QColor& background,
                                 const QColor& border) {
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen strokes centred on its path, so insetting by half the border width makes the stroke
    // end at the square's edge. The radius shrinks by the same amount so the stroke's outer edge
    // keeps the tile's corner radius.
    const double inset = Layout::tileBorderWidth / 2;
    const double radius = Layout::tileCornerRadius - inset;
    QPainterPath outline;
    outline.addRoundedRect(square.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.fillPath(outline, background.isValid() ? background : Qt::transparent);
    if (border.isValid())
        painter.strokePath(outline, QPen(border, Layout::tileBorderWidth));
}

} // namespace quillo
