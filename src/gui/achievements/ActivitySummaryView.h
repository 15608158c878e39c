#pragma once

#include "core/achievements/DayActivity.h"

#include <QList>
#include <QWidget>

namespace quillo {

class ActivityCollectionViewCell;
class LMRActivityIndicatorView;
class LMRCollectionViewFlowLayout;

// The week chart: one column per day, in the list's order (earliest first), of equal width
// filling the chart edge to edge, each as tall as the bar. It does not scroll, and a click on a
// column does nothing. A grey activity indicator stands centred over the columns, hidden (and so
// stopped) until a user of the chart shows it; the chart never does.
//
// Object names for tests: "activityIndicator".
class ActivitySummaryView : public QWidget {
    Q_OBJECT
public:
    explicit ActivitySummaryView(QWidget* parent = nullptr);

    const QList<DayActivity>& activities() const { return m_activities; }
    // Replaces the days and shows them.
    void setActivities(const QList<DayActivity>& activities);
    // The columns, in order.
    const QList<ActivityCollectionViewCell*>& cells() const { return m_cells; }
    LMRActivityIndicatorView* activityIndicator() const { return m_activityIndicator; }
    // Empties the chart.
    void prepareForReuse();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadData();
    void updateItemSize();

    LMRCollectionViewFlowLayout* m_flowLayout;
    LMRActivityIndicatorView* m_activityIndicator;
    QList<DayActivity> m_activities;
    // One a day, reused from one list to the next.
    QList<ActivityCollectionViewCell*> m_cells;
};

} // namespace quillo
