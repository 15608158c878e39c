#include "gui/achievements/ActivitySummaryView.h"

#include "gui/achievements/ActivityCollectionViewCell.h"

#include "gui/kit/LMRCollectionViewFlowLayout.h"

#include "core/constants/UIConstants.h"

namespace quillo {

ActivitySummaryView::ActivitySummaryView(QWidget* parent)
    : QWidget(parent), m_flowLayout(new LMRCollectionViewFlowLayout(this)) {
    m_flowLayout->setMinimumInteritemSpacing(0);
    m_flowLayout->setMinimumLineSpacing(0);
}

void ActivitySummaryView::setActivities(const QList<DayActivity>& activities) {
    m_activities = activities;
    reloadData();
}

void ActivitySummaryView::prepareForReuse() {
    setActivities({});
}

void ActivitySummaryView::reloadData() {
    while (m_cells.size() > m_activities.size())
        delete m_cells.takeLast();
    while (m_cells.size() < m_activities.size()) {
        auto* cell = new ActivityCollectionViewCell(this);
        m_flowLayout->addWidget(cell);
        m_cells.append(cell);
    }
    for (qsizetype index = 0; index < m_cells.size(); ++index) {
        m_cells[index]->prepareForReuse();
        m_cells[index]->setActivity(m_activities[index]);
    }
    updateItemSize();
}

void ActivitySummaryView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateItemSize();
}

void ActivitySummaryView::updateItemSize() {
    if (m_activities.isEmpty())
        return;
    m_flowLayout->setItemSize(
        {double(width()) / double(m_activities.size()), UIConstants::activityBarHeight()});
}

} // namespace quillo
