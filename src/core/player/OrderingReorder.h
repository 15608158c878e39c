#pragma once

#include <QList>

#include <optional>

namespace quillo {

// Where a row of the ordering exercise lands when it is dragged or moved with the keyboard.
// Indexes of a destination count after the row has been taken out of the list, as QList::move
// takes them.
class OrderingReorder {
public:
    // Rows of these heights stand stacked without gaps from 0 down. The row at `source`, dragged
    // so that its top edge is at `draggedTop`, goes to the slot among the other rows whose top
    // edge is nearest: a row changes place once it has passed half of its neighbour.
    static qsizetype destinationIndex(const QList<double>& rowHeights, qsizetype source,
                                      double draggedTop);
    // The tops of the rows when the row at `source` stands at `destination` and the others close
    // up around it, in the order of `rowHeights` (the dragged row's entry is the slot it takes).
    // A source outside the rows leaves them stacked as they are.
    static QList<double> rowTops(const QList<double>& rowHeights, qsizetype source,
                                 qsizetype destination);
    // One step up (negative) or down (positive) from `index` among `count` rows; none past
    // either end.
    static std::optional<qsizetype> keyboardDestination(qsizetype count, qsizetype index, int step);
};

} // namespace quillo
