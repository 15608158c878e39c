#pragma once

#include "core/style/FlowLayoutGeometry.h"

#include <QLayout>
#include <QPointer>

namespace quillo {

class LMRCollectionView;

// A flow layout of widgets, as a QLayout: the cells (added with addWidget) in lines across the
// scroll direction, each line centred, with an optional header before them and footer after them
// (FlowLayoutGeometry holds the arithmetic). A cell takes the layout's item size when one is set,
// else its own size hint; the header and footer take their size hints' extent along the scroll
// direction. The cells form one section, or the sections set with setSections(), each with its
// own item size and insets.
//
// Lines break at the width (or, scrolling horizontally, the height) of the visible area: the
// collection view sets it to its viewport's size; a layout used in a plain widget breaks at its
// own geometry and, scrolling vertically, answers heightForWidth().
//
// targetContentOffsetForProposedContentOffset() tells a collection view where a finished scroll
// comes to rest; this layout keeps the proposed offset, subclasses snap.
class LMRCollectionViewFlowLayout : public QLayout {
    Q_OBJECT
public:
    using ScrollDirection = FlowLayoutGeometry::ScrollDirection;

    explicit LMRCollectionViewFlowLayout(QWidget* parent = nullptr);
    ~LMRCollectionViewFlowLayout() override;

    ScrollDirection scrollDirection() const { return m_parameters.scrollDirection; }
    void setScrollDirection(ScrollDirection direction);
    QMarginsF sectionInset() const { return m_parameters.sectionInset; }
    void setSectionInset(const QMarginsF& inset);
    double minimumInteritemSpacing() const { return m_parameters.minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(double spacing);
    double minimumLineSpacing() const { return m_parameters.minimumLineSpacing; }
    void setMinimumLineSpacing(double spacing);
    // Every cell's size when valid; an invalid size (the default) uses each cell's size hint.
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size);

    // The next `itemCount` cells, with their own item size (invalid: each cell's size hint) and
    // insets.
    struct Section {
        qsizetype itemCount = 0;
        QSizeF itemSize;
        QMarginsF inset;
    };
    // Splits the cells into sections, in cell order. The cells past the sections' counts form one
    // more section with sectionInset() and itemSize(); without sections (the default) that
    // section holds every cell.
    void setSections(QList<Section> sections);
    // The layout owns them, as it owns its cells; nullptr removes (and deletes) the current one.
    void setHeaderWidget(QWidget* header);
    void setFooterWidget(QWidget* footer);
    // The header, the cells and the footer, in the order they are shown.
    QList<QWidget*> widgetsInOrder() const;

    // The visible area lines break at; an invalid size uses the layout's geometry.
    void setViewportSize(const QSizeF& size);

    // The placed elements (header, cells, footer) of the last layout pass that intersect the
    // rectangle, in the layout's coordinates.
    QList<LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) const;
    // The size the elements take for the current visible area.
    QSizeF collectionViewContentSize() const;

    LMRCollectionView* collectionView() const;
    virtual QPointF targetContentOffsetForProposedContentOffset(QPointF proposedContentOffset,
                                                                QPointF velocity) const;

    // QLayout. Items are numbered cells first, then the header, then the footer.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override;

private:
    friend class LMRCollectionView;

    FlowLayoutGeometry::Result compute(QSizeF viewport) const;
    // The cells' sizes, section by section.
    QList<FlowLayoutGeometry::Section> placedSections() const;
    QSizeF effectiveViewport() const;
    QSizeF largestCell() const;
    void replace(QLayoutItem*& slot, QWidget* widget);

    FlowLayoutGeometry::Parameters m_parameters;
    QSizeF m_itemSize;
    QList<Section> m_sections;
    QSizeF m_viewportSize;
    QList<QLayoutItem*> m_cells;
    QLayoutItem* m_header = nullptr;
    QLayoutItem* m_footer = nullptr;
    QList<LayoutAttributes> m_elements;
    QPointer<LMRCollectionView> m_collectionView;
};

} // namespace quillo
