#pragma once

#include "core/platform/RandomSource.h"

#include <QList>

namespace quillo {

// A shuffled copy (Fisher-Yates, Durstenfeld's in-place form) drawn from the current random
// source; the list given stays as it is.
template <typename T> QList<T> shuffled(const QList<T>& list) {
    QList<T> copy = list;
    for (qsizetype i = copy.size() - 1; i > 0; --i) {
        const auto j = qsizetype(RandomSource::current().uniform(quint32(i + 1)));
        copy.swapItemsAt(i, j);
    }
    return copy;
}

} // namespace quillo
