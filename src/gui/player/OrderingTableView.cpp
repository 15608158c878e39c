/*
 * Stacks OrderingItemCell rows without a layout object: layoutRows sets each row's geometry from
 * the height it reports at the current width, and OrderingReorder supplies the tops. A drag takes
 * three steps. The press records the row under the pointer, a move past the platform drag distance
 * lifts it, and each later move sets the dragged row's top and the slot it would drop into. A
 * release and an arrow key both end in moveRow, which reorders the list, chains the Tab order,
 * lays out again and emits rowMoved.
 */
#include "gui/player/OrderingTableView.h"

#include "gui/player/LayerShadow.h"
#include "gui/player/OrderingItemCell.h"

#include "core/constants/UIConstants.h"
#include "core/player/OrderingReorder.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quillo {

OrderingTableView::OrderingTableView(QWidget* parent) : QWidget(parent) {
    // The height follows the width: rows wrap their text.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void OrderingTableView::appendCell(OrderingItemCell* cell) {
    cell->setParent(this);
    // Keys are ignored during a mouse drag. The row is looked up at each key press because the
    // cell's position changes with every move, and when keyboardDestination gives no destination
    // nothing moves.
    connect(cell, &OrderingItemCell::moveRequested, this, [this, cell](int step) {
        if (m_dragging)
            return;
        const qsizetype row = m_cells.indexOf(cell);
        if (const auto to = OrderingReorder::keyboardDestination(m_cells.size(), row, step))
            moveRow(row, *to);
    });
    m_cells.append(cell);
    cell->show();
    // The table's height depends on its rows, so the parent layout is told that the size hint
    // changed.
    updateGeometry();
    layoutRows();
}

QList<double> OrderingTableView::rowHeights() const {
    QList<double> heights;
    for (const OrderingItemCell* cell : m_cells)
        heights.append(cell->rowHeight(width()));
    return heights;
}

int OrderingTableView::heightForWidth(int width) const {
    int height = 0;
    for (const OrderingItemCell* cell : m_cells)
        height += cell->rowHeight(width);
    return height;
}

QSize OrderingTableView::sizeHint() const {
    return {width(), heightForWidth(width())};
}

void OrderingTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutRows();
}

void OrderingTableView::layoutRows() {
    const QList<double> heights = rowHeights();
    const QList<double> tops =
        OrderingReorder::rowTops(heights, m_dragging ? m_pressedRow : -1, m_destination);
    for (qsizetype row = 0; row < m_cells.size(); ++row) {
        const double top = m_dragging && row == m_pressedRow ? m_dragTop : tops[row];
        // The tops are rounded to whole points, while the heights are truncated.
        m_cells[row]->setGeometry(0, int(std::lround(top)), width(), int(heights[row]));
    }
}

void OrderingTableView::mousePressEvent(QMouseEvent* event) {
    m_pressedRow = -1;
    if (event->button() != Qt::LeftButton)
        return;
    for (qsizetype row = 0; row < m_cells.size(); ++row) {
        // The loop has no break, so the last row containing the point wins. A press outside every
        // row leaves -1, and later moves and the release then do nothing.
        if (m_cells[row]->geometry().contains(event->position().toPoint()))
            m_pressedRow = row;
    }
    m_pressPosition = event->position();
    event->accept();
}

void OrderingTableView::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedRow < 0)
        return;
    const QPointF moved = event->position() - m_pressPosition;
    if (!m_dragging) {
        // Small movements stay a click: with a drag distance of 10, an offset of (4, 5) counts 9
        // and lifts nothing.
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        OrderingItemCell* lifted = m_cells[m_pressedRow];
        lifted->raise();
        lifted->setCursor(Qt::ClosedHandCursor);
        LayerShadow::apply(lifted, UIConstants::shadowOffset, liftedShadowOpacity,
                           liftedShadowRadius);
    }
    const QList<double> heights = rowHeights();
    // The dragged row's top is its resting top plus the vertical offset, held inside the table.
    // With heights 44, 62 and 44 (150 in total), row 1 dragged down by 80 would reach 124 but is
    // held at 150 − 62 = 88.
    const double startTop = OrderingReorder::rowTops(heights, -1, -1)[m_pressedRow];
    const double total = std::accumulate(heights.cbegin(), heights.cend(), 0.0);
    m_dragTop = std::clamp(startTop + moved.y(), 0.0, total - heights[m_pressedRow]);
    m_destination = OrderingReorder::destinationIndex(heights, m_pressedRow, m_dragTop);
    layoutRows();
}

void OrderingTableView::mouseReleaseEvent(QMouseEvent*) {
    // A press and release without a drag is no move and emits nothing.
    if (!m_dragging) {
        m_pressedRow = -1;
        return;
    }
    const qsizetype from = m_pressedRow;
    const qsizetype to = m_destination;
    // endDrag needs m_pressedRow and clears it, so from and to are saved first. moveRow then lays
    // out with no drag active, and every row returns to the stack.
    endDrag();
    moveRow(from, to);
}

void OrderingTableView::endDrag() {
    OrderingItemCell* lifted = m_cells[m_pressedRow];
    LayerShadow::setOpacity(lifted, 0);
    lifted->setCursor(Qt::OpenHandCursor);
    m_dragging = false;
    m_pressedRow = -1;
}

void OrderingTableView::moveRow(qsizetype from, qsizetype to) {
    m_cells.move(from, to);
    // The Tab key walks the rows in the order they show.
    for (qsizetype row = 1; row < m_cells.size(); ++row)
        setTabOrder(m_cells[row - 1], m_cells[row]);
    layoutRows();
    Q_EMIT rowMoved(from, to);
}

} // namespace quillo
