#pragma once

#include "core/achievements/DayActivity.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace quillo {

// One day's column of the week chart: a grey rounded bar of fixed height standing at the bottom
// of the column, a yellow fill rising from the bar's bottom in proportion to the lessons done
// against the day's goal (ActivityChart; a fill taller than the bar is cut at its top), and the
// day's letter inside the bar near its bottom.
//
// Object names for tests: "ActivityView.dayNameLabel".
class ActivityView : public QWidget {
    Q_OBJECT
public:
    explicit ActivityView(QWidget* parent = nullptr);

    QLabel* dayNameLabel() const { return m_dayNameLabel; }
    const std::optional<DayActivity>& activity() const { return m_activity; }
    // Shows the day; none changes nothing.
    void setActivity(const std::optional<DayActivity>& activity);
    // The fill's height, uncut, in points.
    double filledHeight() const { return m_filledHeight; }
    // The bar, in this view's coordinates.
    QRectF barRect() const;
    // Forgets the day without showing another: no letter, no fill.
    void prepareForReuse();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_dayNameLabel;
    std::optional<DayActivity> m_activity;
    double m_filledHeight = 0;
};

} // namespace quillo
