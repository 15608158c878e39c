#pragma once

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

namespace quillo {

// One placed element of a flow layout: a cell, or a supplementary view (the section's header or
// footer).
struct LayoutAttributes {
    enum class Category { cell, supplementaryView };
    Category category = Category::cell;
    // A cell's item index, counted across all sections; for a supplementary view 0 is the header
    // and 1 the footer.
    int index = 0;
    QRectF frame;
    bool operator==(const LayoutAttributes&) const = default;
};

// The arithmetic of a one-section flow layout: items are placed in lines across the scroll
// direction (rows when scrolling vertically, columns when scrolling horizontally); a line takes
// items in order while they fit the viewport less the section insets, with at least the
// inter-item spacing between neighbours, and breaks before the first item that does not fit
// (less than a thousandth of a point over still fits, so equal parts of a width stay on one line
// whatever their floating-point sum). Each line is centred across the scroll direction, each item
// centred on its line, and lines follow each other at the line spacing. The header comes before
// the first line and the footer after the last, each spanning the viewport across the scroll
// direction.
//
// Several sections follow each other along the scroll direction, each with its own insets and
// lines, as one section would be placed; an empty section still takes its insets.
class FlowLayoutGeometry {
public:
    enum class ScrollDirection { vertical, horizontal };

    struct Parameters {
        ScrollDirection scrollDirection = ScrollDirection::vertical;
        // The size of the scrolling view's visible area.
        QSizeF viewportSize;
        QMarginsF sectionInset;
        double minimumInteritemSpacing = 10;
        double minimumLineSpacing = 10;
        // Only the extent along the scroll direction is used; zero means none.
        QSizeF headerReferenceSize;
        QSizeF footerReferenceSize;
    };

    struct Result {
        // The header first, then the cells in item order, then the footer.
        QList<LayoutAttributes> elements;
        QSizeF contentSize;
    };

    struct Section {
        QMarginsF inset;
        QList<QSizeF> itemSizes;
    };

    // One section with the parameters' inset.
    static Result layout(const Parameters& parameters, const QList<QSizeF>& itemSizes);
    // The parameters' inset is not used; each section has its own.
    static Result layout(const Parameters& parameters, const QList<Section>& sections);

    // The elements whose frames intersect the rectangle, in layout order.
    static QList<LayoutAttributes> elementsInRect(const QList<LayoutAttributes>& elements,
                                                  const QRectF& rect);
};

} // namespace quillo
