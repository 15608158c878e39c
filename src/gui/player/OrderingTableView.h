#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

namespace quillo {

class OrderingItemCell;

// The rows of the ordering exercise, stacked without gaps and as high as they are together. A
// row dragged with the mouse lifts, follows the pointer within the table while the others make
// room, and drops into the slot it is over; an arrow key moves the focused row one place. Each
// completed move reorders the rows and reports rowMoved, also a drag dropped where it started.
class OrderingTableView : public QWidget {
    Q_OBJECT
public:
    static constexpr double liftedShadowOpacity = 0.3;
    static constexpr double liftedShadowRadius = 6;

    explicit OrderingTableView(QWidget* parent = nullptr);

    // Adds a row at the end; the table takes it.
    void appendCell(OrderingItemCell* cell);
    // In display order.
    const QList<OrderingItemCell*>& cells() const { return m_cells; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    // `to` counts after the row was taken out, as QList::move takes it.
    void rowMoved(qsizetype from, qsizetype to);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<double> rowHeights() const;
    // Places every row; while a row is dragged it stands at the pointer and the others leave
    // its slot free.
    void layoutRows();
    void moveRow(qsizetype from, qsizetype to);
    void endDrag();

    QList<OrderingItemCell*> m_cells;
    // The row pressed, and whether it is being dragged.
    qsizetype m_pressedRow = -1;
    bool m_dragging = false;
    QPointF m_pressPosition;
    double m_dragTop = 0;
    qsizetype m_destination = -1;
};

} // namespace quillo
