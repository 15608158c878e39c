/*
 * Lays out the cells, plus an optional header and footer, by giving their sizes to
 * FlowLayoutGeometry and applying the frames it returns. placedSections() turns the cells into
 * size lists section by section, and compute() adds a viewport and the header's and footer's size
 * hints. setGeometry() keeps the resulting elements in m_elements and places each item from them.
 * layoutAttributesForElementsInRect() reads only those stored elements, so it reflects the last
 * setGeometry() pass, while the content size and the size queries compute afresh.
 */
#include "gui/kit/LMRCollectionViewFlowLayout.h"

#include "gui/kit/LMRCollectionView.h"

#include <QWidget>

#include <cmath>

namespace quillo {

LMRCollectionViewFlowLayout::LMRCollectionViewFlowLayout(QWidget* parent) : QLayout(parent) {
    // No margins: the frames already hold the section insets, and setGeometry() offsets them only
    // by the rectangle's top-left corner.
    setContentsMargins(0, 0, 0, 0);
}

LMRCollectionViewFlowLayout::~LMRCollectionViewFlowLayout() {
    // takeAt(0) takes cells first, then the header, then the footer, following itemAt()'s
    // numbering, until it returns nullptr.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void LMRCollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    m_parameters.scrollDirection = direction;
    invalidate();
}

void LMRCollectionViewFlowLayout::setSectionInset(const QMarginsF& inset) {
    m_parameters.sectionInset = inset;
    invalidate();
}

void LMRCollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    m_parameters.minimumInteritemSpacing = spacing;
    invalidate();
}

void LMRCollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    m_parameters.minimumLineSpacing = spacing;
    invalidate();
}

void LMRCollectionViewFlowLayout::setItemSize(const QSizeF& size) {
    m_itemSize = size;
    invalidate();
}

void LMRCollectionViewFlowLayout::setSections(QList<Section> sections) {
    m_sections = std::move(sections);
    invalidate();
}

void LMRCollectionViewFlowLayout::setHeaderWidget(QWidget* header) {
    // replace() deletes the previous header's widget as well as its item.
    replace(m_header, header);
}

void LMRCollectionViewFlowLayout::setFooterWidget(QWidget* footer) {
    replace(m_footer, footer);
}

QList<QWidget*> LMRCollectionViewFlowLayout::widgetsInOrder() const {
    QList<QWidget*> widgets;
    if (m_header)
        widgets.append(m_header->widget());
    for (const QLayoutItem* cell : m_cells)
        widgets.append(cell->widget());
    if (m_footer)
        widgets.append(m_footer->widget());
    // Items added through addItem() without a widget, such as spacers, give nullptr and are
    // dropped.
    widgets.removeAll(nullptr);
    return widgets;
}

void LMRCollectionViewFlowLayout::replace(QLayoutItem*& slot, QWidget* widget) {
    if (slot) {
        // The layout owns both the widget and its item, so both go.
        delete slot->widget();
        delete slot;
        slot = nullptr;
    }
    if (widget) {
        // addChildWidget() reparents the widget to the layout's parent widget so that it is shown
        // with the cells.
        addChildWidget(widget);
        slot = new QWidgetItem(widget);
    }
    invalidate();
}

void LMRCollectionViewFlowLayout::setViewportSize(const QSizeF& size) {
    // Invalidating asks the view to lay out again, which sets the viewport size again.
    if (size == m_viewportSize)
        return;
    m_viewportSize = size;
    invalidate();
}

QList<LayoutAttributes>
LMRCollectionViewFlowLayout::layoutAttributesForElementsInRect(const QRectF& rect) const {
    // Before any setGeometry() pass m_elements is empty, so nothing is returned.
    return FlowLayoutGeometry::elementsInRect(m_elements, rect);
}

QSizeF LMRCollectionViewFlowLayout::collectionViewContentSize() const {
    // Computed afresh for the effective viewport rather than read from the elements of the last
    // pass.
    return compute(effectiveViewport()).contentSize;
}

LMRCollectionView* LMRCollectionViewFlowLayout::collectionView() const {
    return m_collectionView;
}

QPointF LMRCollectionViewFlowLayout::targetContentOffsetForProposedContentOffset(
    QPointF proposedContentOffset, QPointF) const {
    // The velocity is ignored here; subclasses use the visible elements instead.
    return proposedContentOffset;
}

void LMRCollectionViewFlowLayout::addItem(QLayoutItem* item) {
    m_cells.append(item);
    invalidate();
}

QLayoutItem* LMRCollectionViewFlowLayout::itemAt(int index) const {
    // Worked numbering: with 3 cells, a header and a footer, 0 to 2 are cells, 3 is the header and
    // 4 the footer; with no header, 3 is the footer.
    if (index < 0)
        return nullptr;
    if (index < m_cells.size())
        return m_cells[index];
    index -= int(m_cells.size());
    // The post-decrement runs only when there is a header, so the footer's index moves up by one
    // only in that case.
    if (m_header && index-- == 0)
        return m_header;
    if (m_footer && index == 0)
        return m_footer;
    return nullptr;
}

QLayoutItem* LMRCollectionViewFlowLayout::takeAt(int index) {
    QLayoutItem* item = itemAt(index);
    if (!item)
        return nullptr;
    if (item == m_header)
        m_header = nullptr;
    else if (item == m_footer)
        m_footer = nullptr;
    else
        m_cells.removeAt(index);
    invalidate();
    return item;
}

int LMRCollectionViewFlowLayout::count() const {
    return int(m_cells.size()) + (m_header ? 1 : 0) + (m_footer ? 1 : 0);
}

QSize LMRCollectionViewFlowLayout::sizeHint() const {
    return collectionViewContentSize().toSize();
}

// One cell per line: the largest cell plus the layout's own section inset; per-section insets are
// not counted.
QSize LMRCollectionViewFlowLayout::minimumSize() const {
    const QMarginsF inset = m_parameters.sectionInset;
    const QSizeF cell = largestCell();
    return QSizeF(cell.width() + inset.left() + inset.right(),
                  cell.height() + inset.top() + inset.bottom())
        .toSize();
}

void LMRCollectionViewFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // A viewport set by the collection view wins; otherwise lines break at the rectangle given.
    const QSizeF viewport = m_viewportSize.isValid() ? m_viewportSize : QSizeF(rect.size());
    m_elements = compute(viewport).elements;
    for (const LayoutAttributes& element : std::as_const(m_elements)) {
        // For a non-cell element, index 0 selects the header and any other index selects the
        // footer.
        QLayoutItem* item = element.category == LayoutAttributes::Category::cell
                                ? m_cells[element.index]
                                : (element.index == 0 ? m_header : m_footer);
        // Frames are in the layout's coordinates, so they are moved to the rectangle's corner and
        // rounded to whole pixels.
        item->setGeometry(element.frame.translated(rect.topLeft()).toRect());
    }
}

bool LMRCollectionViewFlowLayout::hasHeightForWidth() const {
    // Once a viewport is set, lines break at the viewport and not at the width Qt offers, so
    // height no longer depends on width.
    return m_parameters.scrollDirection == ScrollDirection::vertical && !m_viewportSize.isValid();
}

int LMRCollectionViewFlowLayout::heightForWidth(int width) const {
    // Rounded up so the content is never cut off: a content height of 120.4 gives 121.
    return int(std::ceil(compute(QSizeF(width, 0)).contentSize.height()));
}

Qt::Orientations LMRCollectionViewFlowLayout::expandingDirections() const {
    return Qt::Horizontal | Qt::Vertical;
}

QSizeF LMRCollectionViewFlowLayout::effectiveViewport() const {
    if (m_viewportSize.isValid())
        return m_viewportSize;
    // The geometry Qt last gave the layout.
    if (!geometry().isEmpty())
        return QSizeF(geometry().size());
    // Not placed yet: as narrow as the widest cell, one cell to a line.
    const QMarginsF inset = m_parameters.sectionInset;
    const QSizeF cell = largestCell();
    return {cell.width() + inset.left() + inset.right(),
            cell.height() + inset.top() + inset.bottom()};
}

QSizeF LMRCollectionViewFlowLayout::largestCell() const {
    QSizeF largest(0, 0);
    // Width and height are maximised separately: cells of 40x60 and 80x30 give 80x60.
    for (const FlowLayoutGeometry::Section& section : placedSections()) {
        for (const QSizeF& size : section.itemSizes)
            largest = largest.expandedTo(size);
    }
    return largest;
}

QList<FlowLayoutGeometry::Section> LMRCollectionViewFlowLayout::placedSections() const {
    QList<FlowLayoutGeometry::Section> placed;
    // next walks through m_cells across every section, so each cell lands in exactly one section.
    qsizetype next = 0;
    const auto take = [&](qsizetype count, QSizeF itemSize, const QMarginsF& inset) {
        FlowLayoutGeometry::Section section{inset, {}};
        // A section asks for at most the cells that remain. With 5 cells and counts 2 and 5, the
        // second section gets 3 cells, and no trailing section follows.
        for (; section.itemSizes.size() < count && next < m_cells.size(); ++next)
            section.itemSizes.append(itemSize.isValid() ? itemSize
                                                        : QSizeF(m_cells[next]->sizeHint()));
        placed.append(section);
    };
    for (const Section& section : m_sections)
        take(section.itemCount, section.itemSize, section.inset);
    // With 5 cells and counts 2 and 2, cell 4 forms a trailing section with the layout's item size
    // and inset.
    if (m_sections.isEmpty() || next < m_cells.size())
        take(m_cells.size() - next, m_itemSize, m_parameters.sectionInset);
    return placed;
}

FlowLayoutGeometry::Result LMRCollectionViewFlowLayout::compute(QSizeF viewport) const {
    // Worked on a copy so that compute() stays const; an absent header or footer gives an invalid
    // reference size.
    FlowLayoutGeometry::Parameters parameters = m_parameters;
    parameters.viewportSize = viewport;
    parameters.headerReferenceSize = m_header ? QSizeF(m_header->sizeHint()) : QSizeF();
    parameters.footerReferenceSize = m_footer ? QSizeF(m_footer->sizeHint()) : QSizeF();
    return FlowLayoutGeometry::layout(parameters, placedSections());
}

} // namespace quillo
