/*
 * Builds a multiple-choice exercise: a header caption above a column of option cells, one per
 * option of the module, in the module's order. Clicking a cell toggles its index in the selection
 * set, updates the cell, and reports the option to the delegate as selected or deselected.
 * showCorrectAnswers marks every cell with whether its option is correct.
 */
#include "gui/player/MultipleChoiceModuleView.h"

#include "gui/player/ModuleHeaderLabel.h"
#include "gui/player/MultipleChoiceTableViewCell.h"

#include "gui/kit/Colors.h"

#include "core/content/LMRModuleMultipleChoice.h"
#include "core/platform/Localization.h"

#include <QBoxLayout>

namespace quillo {

MultipleChoiceModuleView::MultipleChoiceModuleView(
    std::shared_ptr<const LMRModuleMultipleChoice> module, QWidget* parent)
    : QWidget(parent), m_module(std::move(module)), m_tableView(new QWidget) {
    auto* header = new ModuleHeaderLabel(
        Localization::localizedString(QStringLiteral("descriptionMultipleChoice")));
    header->setObjectName(QStringLiteral("multipleChoiceHeader"));

    m_tableView->setObjectName(QStringLiteral("multipleChoiceTable"));
    m_tableView->setAutoFillBackground(true);
    QPalette colors = m_tableView->palette();
    colors.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    m_tableView->setPalette(colors);
    auto* rows = new QVBoxLayout(m_tableView);
    // Each option is followed by a gap of the footer's height, the last one too.
    rows->setContentsMargins(0, 0, 0, m_module && !m_module->options().isEmpty() ? footerSize : 0);
    rows->setSpacing(footerSize);
    if (m_module) {
        for (qsizetype section = 0; section < m_module->options().size(); ++section) {
            auto* cell = new MultipleChoiceTableViewCell;
            cell->setAttributedString(m_module->options().at(section).attributedString());
            // The index is captured by value, so each cell toggles only its own option.
            connect(cell, &QAbstractButton::clicked, this, [this, section] { toggle(section); });
            rows->addWidget(cell);
            m_cells.append(cell);
        }
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(horizontalMargin, verticalMargin, horizontalMargin, verticalMargin);
    layout->setSpacing(headerSpacing);
    layout->addWidget(header);
    layout->addWidget(m_tableView);
}

MultipleChoiceTableViewCell* MultipleChoiceModuleView::cellForSection(qsizetype section) const {
    // value() returns null for an index outside the cells, instead of failing.
    return m_cells.value(section);
}

void MultipleChoiceModuleView::toggle(qsizetype section) {
    MultipleChoiceTableViewCell* cell = m_cells.at(section);
    // The set holds option indices. Example: clicking index 2 twice inserts 2, then removes it.
    const bool selected = !m_selectedIndexPaths.contains(section);
    if (selected)
        m_selectedIndexPaths.insert(section);
    else
        m_selectedIndexPaths.remove(section);
    cell->setSelected(selected);
    // The set and the cell are updated even when no delegate is attached.
    MultipleChoiceModuleViewDelegate* delegate = m_delegate.get();
    if (!delegate)
        return;
    const LMRModuleMultipleChoiceOption& option = m_module->options().at(section);
    if (selected)
        delegate->selectedOption(option);
    else
        delegate->deselectedOption(option);
}

void MultipleChoiceModuleView::showCorrectAnswers() {
    m_showAnswers = true;
    // Cells were built one per option in the same order, so each index names the same option in
    // both lists.
    for (qsizetype section = 0; section < m_cells.size(); ++section)
        m_cells[section]->setAnswer(true, m_module->options().at(section).correct());
}

} // namespace quillo
