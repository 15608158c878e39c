/*
 * Holds the week chart inset by margin on every side and draws a separator along the bottom,
 * keeping the last list it was given.
 */
#include "gui/achievements/WeekSummaryCollectionViewCell.h"

#include "gui/achievements/ActivitySummaryView.h"

#include "gui/kit/Colors.h"

#include <QPainter>

namespace quillo {

WeekSummaryCollectionViewCell::WeekSummaryCollectionViewCell(QWidget* parent)
    : QWidget(parent), m_activitySummaryView(new ActivitySummaryView(this)) {}

void WeekSummaryCollectionViewCell::setActivities(
    const std::optional<QList<DayActivity>>& activities) {
    m_activities = activities;
    // With no list, m_activities is cleared but the chart keeps showing what it had.
    if (activities)
        m_activitySummaryView->setActivities(*activities);
}

void WeekSummaryCollectionViewCell::prepareForReuse() {
    m_activities.reset();
    m_activitySummaryView->prepareForReuse();
}

void WeekSummaryCollectionViewCell::resizeEvent(QResizeEvent*) {
    // With margin 8, a 320×120 row gives the chart 304×104 from (8, 8).
    m_activitySummaryView->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
}

void WeekSummaryCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(0, height() - separatorHeight, width(), separatorHeight,
                     Colors::qcolor(Color::border()));
}

} // namespace quillo
