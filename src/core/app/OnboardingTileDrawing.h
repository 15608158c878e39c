#pragma once

#include "core/style/Color.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace quillo {

// The course tile of the onboarding's topic grid: a capsule with a plus, or a check mark once the
// course is ticked, left of the title. Coordinates are from the top-left corner of the rectangle
// the tile is drawn in.
class OnboardingTileDrawing {
public:
    static constexpr double height = 38;
    // Room for the glyph on the left and the capsule's round ends around the title.
    static constexpr double titlePadding = 60;
    // The title's width as a label in the default label font measures it, plus the padding.
    static QSizeF tileSize(double titleWidth);

    struct Pieces {
        // Two circles at the ends and the band between them, all in `fill`: the capsule.
        QRectF leftCircle;
        QRectF rightCircle;
        QRectF band;
        Color fill;
        // A closed polygon in `glyphColor`: the check mark when ticked, else the plus.
        QList<QPointF> glyph;
        Color glyphColor;
    };
    // Ticked: a purple capsule with a white check mark; unticked: a light grey one with a grey
    // plus.
    static Pieces pieces(const QRectF& rect, bool checked);
    // The title's colour: white on a ticked tile, else medium grey.
    static Color titleColor(bool checked);

    // The glyphs, from the rectangle's top-left corner.
    static QList<QPointF> plus();
    static QList<QPointF> checkmark();
};

} // namespace quillo
