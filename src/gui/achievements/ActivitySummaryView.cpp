/*
 * Keeps one ActivityCollectionViewCell per day in a flow layout with no gaps, reusing cells from
 * one list to the next, and gives every item an equal share of the chart's width at the bar's
 * height. setActivities and prepareForReuse both go through reloadData, and each resize recomputes
 * the item size and recentres the indicator.
 */
#include "gui/achievements/ActivitySummaryView.h"

#include "gui/achievements/ActivityCollectionViewCell.h"

#include "gui/kit/LMRActivityIndicatorView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"

#include "core/constants/UIConstants.h"

namespace quillo {

ActivitySummaryView::ActivitySummaryView(QWidget* parent)
    : QWidget(parent), m_flowLayout(new LMRCollectionViewFlowLayout(this)),
      m_activityIndicator(new LMRActivityIndicatorView(this)) {
    m_flowLayout->setMinimumInteritemSpacing(0);
    m_flowLayout->setMinimumLineSpacing(0);
    m_activityIndicator->setObjectName(QStringLiteral("activityIndicator"));
    m_activityIndicator->hide();
}

void ActivitySummaryView::setActivities(const QList<DayActivity>& activities) {
    m_activities = activities;
    reloadData();
}

void ActivitySummaryView::prepareForReuse() {
    setActivities({});
}

void ActivitySummaryView::reloadData() {
    // Surplus cells come off the end first and new ones are appended, so the cells kept from the
    // last list stay at their indices.
    while (m_cells.size() > m_activities.size())
        delete m_cells.takeLast();
    while (m_cells.size() < m_activities.size()) {
        auto* cell = new ActivityCollectionViewCell(this);
        m_flowLayout->addWidget(cell);
        m_cells.append(cell);
    }
    for (qsizetype index = 0; index < m_cells.size(); ++index) {
        // Each kept cell is reset before taking its new day, so nothing of the previous list
        // lingers in it.
        m_cells[index]->prepareForReuse();
        m_cells[index]->setActivity(m_activities[index]);
    }
    // New columns would otherwise cover it.
    m_activityIndicator->raise();
    updateItemSize();
}

void ActivitySummaryView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QRect centred(QPoint(), m_activityIndicator->size());
    centred.moveCenter(rect().center());
    m_activityIndicator->setGeometry(centred);
    updateItemSize();
}

void ActivitySummaryView::updateItemSize() {
    // With no days there is nothing to divide by, so the last item size stays; with seven days on
    // a 350-point chart each column is 50 wide.
    if (m_activities.isEmpty())
        return;
    m_flowLayout->setItemSize(
        {double(width()) / double(m_activities.size()), UIConstants::activityBarHeight()});
}

} // namespace quillo
