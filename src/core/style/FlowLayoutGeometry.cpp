/*
 * Lays out cells for a scrolling view as plain geometry. Items fill lines across the scroll
 * direction and wrap when the next one would not fit, and the lines stack along it. Axes maps
 * "along" and "across" to y and x for vertical scrolling, or to x and y for horizontal, so
 * placeSection serves both. layout places an optional header, then each section in turn with cell
 * indexes running on across sections, then an optional footer, and returns every frame with the
 * content size. elementsInRect then filters those frames for a visible rectangle.
 */
#include "core/style/FlowLayoutGeometry.h"

#include <algorithm>

namespace quillo {

namespace {
// Sizes and positions along the scroll direction ("along") and across it ("across").
struct Extent {
    double along = 0;
    double across = 0;
};

struct Axes {
    bool vertical = true;

    Extent of(QSizeF size) const {
        return vertical ? Extent{size.height(), size.width()} : Extent{size.width(), size.height()};
    }
    QRectF rect(double along, double across, Extent size) const {
        return vertical ? QRectF(across, along, size.across, size.along)
                        : QRectF(along, across, size.along, size.across);
    }
    QSizeF size(Extent extent) const {
        return vertical ? QSizeF(extent.across, extent.along) : QSizeF(extent.along, extent.across);
    }
    // Leading and trailing insets along the scroll direction, then across it.
    double leadingAlong(const QMarginsF& m) const { return vertical ? m.top() : m.left(); }
    double trailingAlong(const QMarginsF& m) const { return vertical ? m.bottom() : m.right(); }
    double leadingAcross(const QMarginsF& m) const { return vertical ? m.left() : m.top(); }
    double trailingAcross(const QMarginsF& m) const { return vertical ? m.right() : m.bottom(); }
};

struct Line {
    int first = 0;
    int count = 0;
    double across = 0; // the items' extents plus the spacing between them
    double thickness = 0;
};

// Places one section's lines from `along` on, its cells numbered from `first`; answers where the
// section ends.
double placeSection(const FlowLayoutGeometry::Parameters& p, const Axes& axes, Extent viewport,
                    const FlowLayoutGeometry::Section& section, int first, double along,
                    QList<LayoutAttributes>& elements) {
    const QMarginsF& inset = section.inset;
    const QList<QSizeF>& itemSizes = section.itemSizes;
    const double available =
        viewport.across - axes.leadingAcross(inset) - axes.trailingAcross(inset);
    // Items that fill a line exactly can add up to a hair more in floating point (a width
    // divided into equal columns); less than a thousandth of a point over still fits.
    const double lineLimit = available + 1e-3;

    QList<Line> lines;
    for (int i = 0; i < itemSizes.size(); ++i) {
        const Extent item = axes.of(itemSizes[i]);
        // With 320 available, spacing 10 and items 100 wide, a line grows to 100, 210, then 320,
        // which stays under lineLimit; a fourth item would reach 430 and opens a new line. The
        // first item always starts a line, and an item wider than the space ends up on a line of
        // its own.
        if (lines.isEmpty() ||
            lines.last().across + p.minimumInteritemSpacing + item.across >= lineLimit) {
            lines.append({i, 1, item.across, item.along});
            continue;
        }
        Line& line = lines.last();
        ++line.count;
        line.across += p.minimumInteritemSpacing + item.across;
        line.thickness = std::max(line.thickness, item.along);
    }

    along += axes.leadingAlong(inset);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        if (l > 0)
            along += p.minimumLineSpacing;
        // Each line is centred: a 210-wide line in 320 starts 55 after the leading inset, and a
        // line wider than the space starts at the inset.
        double across = axes.leadingAcross(inset) + std::max(0.0, (available - line.across) / 2);
        for (int i = line.first; i < line.first + line.count; ++i) {
            const Extent item = axes.of(itemSizes[i]);
            // An item thinner than its line is centred within the line's thickness.
            const double offset = (line.thickness - item.along) / 2;
            elements.append({LayoutAttributes::Category::cell, first + i,
                             axes.rect(along + offset, across, item)});
            across += item.across + p.minimumInteritemSpacing;
        }
        along += line.thickness;
    }
    // The trailing inset follows the last line, so an empty section still takes up both of its
    // insets along the scroll direction.
    return along + axes.trailingAlong(inset);
}
} // namespace

FlowLayoutGeometry::Result FlowLayoutGeometry::layout(const Parameters& p,
                                                      const QList<QSizeF>& itemSizes) {
    // A plain list becomes one section that uses the parameters' sectionInset.
    return layout(p, QList<Section>{{p.sectionInset, itemSizes}});
}

FlowLayoutGeometry::Result FlowLayoutGeometry::layout(const Parameters& p,
                                                      const QList<Section>& sections) {
    const Axes axes{p.scrollDirection == ScrollDirection::vertical};
    const Extent viewport = axes.of(p.viewportSize);

    Result result;
    double along = 0;
    if (const double header = axes.of(p.headerReferenceSize).along; header > 0) {
        // The header spans the whole viewport across and is supplementary view 0; the footer is
        // view 1.
        result.elements.append({LayoutAttributes::Category::supplementaryView, 0,
                                axes.rect(0, 0, {header, viewport.across})});
        along = header;
    }
    int first = 0;
    for (const Section& section : sections) {
        along = placeSection(p, axes, viewport, section, first, along, result.elements);
        first += int(section.itemSizes.size());
    }
    if (const double footer = axes.of(p.footerReferenceSize).along; footer > 0) {
        result.elements.append({LayoutAttributes::Category::supplementaryView, 1,
                                axes.rect(along, 0, {footer, viewport.across})});
        along += footer;
    }
    // The content is exactly as wide across as the viewport; only its length along grows.
    result.contentSize = axes.size({along, viewport.across});
    return result;
}

QList<LayoutAttributes> FlowLayoutGeometry::elementsInRect(const QList<LayoutAttributes>& elements,
                                                           const QRectF& rect) {
    QList<LayoutAttributes> inside;
    for (const LayoutAttributes& element : elements) {
        // intersects needs an overlap of positive area, so a frame that only touches the
        // rectangle's edge is left out.
        if (element.frame.intersects(rect))
            inside.append(element);
    }
    return inside;
}

} // namespace quillo
