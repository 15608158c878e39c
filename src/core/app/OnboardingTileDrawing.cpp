/*
 * Describes a course capsule tile as plain shapes and colours for a painter to fill. tileSize
 * gives the tile's size from the measured title width. pieces places two end circles and a middle
 * band inside the given rectangle, picks the colours by ticked state, and moves the chosen glyph
 * polygon from tile-relative to absolute coordinates.
 */
#include "core/app/OnboardingTileDrawing.h"

namespace quillo {

QSizeF OnboardingTileDrawing::tileSize(double titleWidth) {
    return {titleWidth + titlePadding, height};
}

OnboardingTileDrawing::Pieces OnboardingTileDrawing::pieces(const QRectF& rect, bool checked) {
    const double h = rect.height();
    const double w = rect.width();
    const QPointF origin = rect.topLeft();
    Pieces pieces;
    // Each end circle is a square of the rectangle's height. A rect at (10, 5), 160 × 38, gives
    // circles at (10, 5) and (132, 5), each 38 × 38.
    pieces.leftCircle = QRectF(origin, QSizeF(h, h));
    pieces.rightCircle = QRectF(origin + QPointF(w - h, 0), QSizeF(h, h));
    pieces.band = QRectF(origin + QPointF(18, 0), QSizeF(w - 37, h));
    pieces.fill = checked ? Color::tavoPurple() : Color::veryLightGray();
    pieces.glyphColor = checked ? Color::white(1) : Color::mediumGray();
    pieces.glyph = checked ? checkmark() : plus();
    // The glyph points are relative to the tile's corner, so each one is shifted by the
    // rectangle's origin.
    for (QPointF& corner : pieces.glyph)
        corner += origin;
    return pieces;
}

Color OnboardingTileDrawing::titleColor(bool checked) {
    return checked ? Color::white(1) : Color::mediumGray();
}

QList<QPointF> OnboardingTileDrawing::plus() {
    // A vertical bar from (19, 13) to (21, 25) joined with a horizontal one from (14, 18) to
    // (26, 20).
    return {{19, 13}, {21, 13}, {21, 18}, {26, 18}, {26, 20}, {21, 20},
            {21, 25}, {19, 25}, {19, 20}, {14, 20}, {14, 18}, {19, 18}};
}

QList<QPointF> OnboardingTileDrawing::checkmark() {
    return {{25.33, 13.5}, {26.94, 15.15}, {17.31, 24.44}, {17.19, 24.44},
            {13, 20.16},   {13, 20.04},    {14.56, 18.45}, {17.25, 21.2}};
}

} // namespace quillo
