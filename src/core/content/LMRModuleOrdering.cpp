#include "core/content/LMRModuleOrdering.h"

#include "core/content/Shuffle.h"

namespace quillo {

namespace {
// Reshuffles that a working random source practically never needs; a source that keeps
// answering the same draws must not hang the lesson screen.
constexpr int maxShuffles = 64;
} // namespace

LMRModuleOrdering::LMRModuleOrdering(const QList<LMRModuleOrderingItem>& items)
    : LMRModule({}, LMRModuleVisibilityAlways), m_items(items) {
    m_items = randomizeItems();
}

LMRModuleOrdering::~LMRModuleOrdering() = default;

QList<LMRModuleOrderingItem> LMRModuleOrdering::randomizeItems() const {
    if (m_items.size() < 2)
        return m_items;
    QList<LMRModuleOrderingItem> result = shuffled(m_items);
    for (int attempt = 1; attempt < maxShuffles && itemsInCorrectOrder(result); ++attempt)
        result = shuffled(result);
    if (itemsInCorrectOrder(result))
        result.swapItemsAt(0, 1);
    return result;
}

bool LMRModuleOrdering::itemsInCorrectOrder(const QList<LMRModuleOrderingItem>& items) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].position() != i)
            return false;
    }
    return true;
}

} // namespace quillo
