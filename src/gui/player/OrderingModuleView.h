#pragma once

#include "gui/kit/WeakDelegate.h"

#include "core/content/LMRModuleOrderingItem.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace quillo {

class LMRModuleOrdering;
class OrderingTableView;

// The lesson screen, told the whole order after every completed move.
class OrderingModuleViewDelegate {
public:
    virtual ~OrderingModuleViewDelegate() = default;
    virtual void itemsOrderUpdated(const QList<LMRModuleOrderingItem>& items) = 0;
};

// The ordering exercise: a grey caption and, below it across the full width, one row per item
// in the module's (shuffled) order. The learner drags rows, or moves the focused row with the
// arrow keys; every completed move, even one that drops a row where it was, sends the new order.
// The view never judges it. The view is as high as its rows; it never scrolls. Without a
// delegate, moves still show.
//
// Object names for tests: "orderingHeader", "orderingTable".
class OrderingModuleView : public QWidget {
    Q_OBJECT
public:
    static constexpr int horizontalMargin = 16;
    static constexpr int verticalMargin = 8;
    static constexpr int headerSpacing = 16;

    explicit OrderingModuleView(std::shared_ptr<const LMRModuleOrdering> module,
                                QWidget* parent = nullptr);

    OrderingModuleViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(OrderingModuleViewDelegate* delegate) { m_delegate.set(delegate); }
    // The items in their display order.
    const QList<LMRModuleOrderingItem>& orderingItems() const { return m_orderingItems; }
    OrderingTableView* tableView() const { return m_tableView; }

private:
    WeakDelegate<OrderingModuleViewDelegate> m_delegate;
    QList<LMRModuleOrderingItem> m_orderingItems;
    OrderingTableView* m_tableView;
};

} // namespace quillo
