/*
 * Builds the ordering exercise from a copy of the module's items, with one table cell per item in
 * that order. Every rowMoved from the table is applied to the copy with the same from and to, so
 * the copy keeps the table's display order. Only after that update is the delegate told.
 */
#include "gui/player/OrderingModuleView.h"

#include "gui/player/ModuleHeaderLabel.h"
#include "gui/player/OrderingItemCell.h"
#include "gui/player/OrderingTableView.h"

#include "core/content/LMRModuleOrdering.h"
#include "core/platform/Localization.h"

#include <QBoxLayout>

namespace quillo {

OrderingModuleView::OrderingModuleView(std::shared_ptr<const LMRModuleOrdering> module,
                                       QWidget* parent)
    : QWidget(parent), m_tableView(new OrderingTableView) {
    // A null module leaves both the item list and the table empty.
    if (module)
        m_orderingItems = module->items();
    auto* header =
        new ModuleHeaderLabel(Localization::localizedString(QStringLiteral("descriptionOrdering")));
    header->setObjectName(QStringLiteral("orderingHeader"));
    m_tableView->setObjectName(QStringLiteral("orderingTable"));
    for (const LMRModuleOrderingItem& item : std::as_const(m_orderingItems))
        m_tableView->appendCell(new OrderingItemCell(item.attributedString()));
    connect(m_tableView, &OrderingTableView::rowMoved, this, [this](qsizetype from, qsizetype to) {
        // The list is moved before the delegate is called, so the delegate receives the order that
        // is now on screen.
        m_orderingItems.move(from, to);
        if (OrderingModuleViewDelegate* delegate = m_delegate.get())
            delegate->itemsOrderUpdated(m_orderingItems);
    });

    // The caption stands within the margins, the rows span the whole width.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    layout->setSpacing(headerSpacing);
    layout->addWidget(header);
    layout->addWidget(m_tableView);
    // The caption gets side margins of its own, while the layout's side margins are zero so the
    // table runs edge to edge.
    header->setContentsMargins(horizontalMargin, 0, horizontalMargin, 0);
}

} // namespace quillo
