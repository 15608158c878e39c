/*
 * Computes where an ordering row lands. Slot k's top is the summed height of the first k rows
 * other than the source, and `rowTops` restacks the rows after a move.
 */
#include "core/player/OrderingReorder.h"

#include <cmath>
#include <numeric>

namespace quillo {

qsizetype OrderingReorder::destinationIndex(const QList<double>& rowHeights, qsizetype source,
                                            double draggedTop) {
    qsizetype best = 0;
    double bestDistance = std::abs(draggedTop);
    double slotTop = 0;
    qsizetype slot = 0;
    // Example: heights [40,40,40], source 0, `draggedTop` 25. The slot distances are 25, 15 and
    // 55, so the result is 1. Because the comparison is strict, a tie keeps the earlier slot.
    for (qsizetype row = 0; row < rowHeights.size(); ++row) {
        if (row == source)
            continue;
        slotTop += rowHeights[row];
        ++slot;
        const double distance = std::abs(draggedTop - slotTop);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = slot;
        }
    }
    return best;
}

QList<double> OrderingReorder::rowTops(const QList<double>& rowHeights, qsizetype source,
                                       qsizetype destination) {
    QList<qsizetype> order(rowHeights.size());
    std::iota(order.begin(), order.end(), 0);
    // The destination is clamped to the list. Example: heights [10,20,30], source 0, destination 2
    // gives the order [1,2,0] and tops [50,0,20].
    if (source >= 0 && source < order.size())
        order.move(source, qBound<qsizetype>(0, destination, order.size() - 1));
    QList<double> tops(rowHeights.size());
    double top = 0;
    for (qsizetype row : order) {
        tops[row] = top;
        top += rowHeights[row];
    }
    return tops;
}

std::optional<qsizetype> OrderingReorder::keyboardDestination(qsizetype count, qsizetype index,
                                                              int step) {
    const qsizetype destination = index + step;
    if (index < 0 || index >= count || destination < 0 || destination >= count)
        return std::nullopt;
    return destination;
}

} // namespace quillo
