#pragma once

#include "core/achievements/DayActivity.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace quillo {

class ActivitySummaryView;

// The week row of the achievements tab: the week chart inside the row's margins and a hairline
// along the bottom.
class WeekSummaryCollectionViewCell : public QWidget {
    Q_OBJECT
public:
    // The platform's default layout margin around the chart.
    static constexpr int margin = 8;
    static constexpr int separatorHeight = 1;

    explicit WeekSummaryCollectionViewCell(QWidget* parent = nullptr);

    ActivitySummaryView* activitySummaryView() const { return m_activitySummaryView; }
    const std::optional<QList<DayActivity>>& activities() const { return m_activities; }
    // A list is handed to the chart; none changes nothing else.
    void setActivities(const std::optional<QList<DayActivity>>& activities);
    void prepareForReuse();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ActivitySummaryView* m_activitySummaryView;
    std::optional<QList<DayActivity>> m_activities;
};

} // namespace quillo
