#pragma once

#include "core/achievements/DayActivity.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace quillo {

class RoundedCardView;

// One day's column of the week chart: a grey rounded bar of fixed height standing at the bottom
// of the column, a yellow fill inside it rising from its bottom in proportion to the lessons done
// against the day's goal (ActivityChart; a fill taller than the bar is cut at its top), and the
// day's letter over the bar near its bottom.
//
// Object names for tests: "ActivityView", "ActivityView.baseView" (the bar),
// "ActivityView.filledView" (the fill), "ActivityView.dayNameLabel".
class ActivityView : public QWidget {
    Q_OBJECT
public:
    // What a fill is measured against before any day is shown.
    static constexpr double initialBaseNumberOfLessons = 20;

    explicit ActivityView(QWidget* parent = nullptr);

    QWidget* baseView() const;
    QWidget* filledView() const;
    QLabel* dayNameLabel() const { return m_dayNameLabel; }
    const std::optional<DayActivity>& activity() const { return m_activity; }
    // Shows the day; none changes nothing.
    void setActivity(const std::optional<DayActivity>& activity);
    // The lessons that fill the bar, from the last day shown (ActivityChart::base).
    double baseNumberOfLessons() const { return m_baseNumberOfLessons; }
    // The fill's height, uncut, in points.
    double filledHeight() const { return m_filledHeight; }
    // Forgets the day without showing another: no letter, no fill.
    void prepareForReuse();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutFill();

    RoundedCardView* m_baseView;
    RoundedCardView* m_filledView;
    QLabel* m_dayNameLabel;
    double m_baseNumberOfLessons = initialBaseNumberOfLessons;
    std::optional<DayActivity> m_activity;
    double m_filledHeight = 0;
};

} // namespace quillo
