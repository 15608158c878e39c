#pragma once

#include "core/content/LMRModule.h"
#include "core/content/LMRModuleOrderingItem.h"

namespace quillo {

// An ordering exercise: always visible; the items are shown in an order that is never the correct
// one (a single item has no other order).
class LMRModuleOrdering final : public LMRModule {
public:
    explicit LMRModuleOrdering(const QList<LMRModuleOrderingItem>& items);
    ~LMRModuleOrdering() override;

    // The items in display order.
    const QList<LMRModuleOrderingItem>& items() const { return m_items; }
    // A new order of the items that is not the correct one; the module keeps its own.
    QList<LMRModuleOrderingItem> randomizeItems() const;
    // Whether every item stands at the index equal to its position (true for an empty list).
    static bool itemsInCorrectOrder(const QList<LMRModuleOrderingItem>& items);

private:
    QList<LMRModuleOrderingItem> m_items;
};

} // namespace quillo
