/*
 * Draws a day's column as a fixed-size rounded bar centred at the bottom of the widget, with a
 * fill child anchored to the bar's bottom and the day letter placed a little above the bar's
 * bottom edge. setActivity takes the base and the fill height from ActivityChart. layoutFill
 * reapplies that height whenever the day or the size changes, and prepareForReuse sets it to zero.
 */
#include "gui/achievements/ActivityView.h"

#include "gui/browse/CourseLabels.h"
#include "gui/kit/Colors.h"
#include "gui/screens/RoundedCardView.h"

#include "core/achievements/AchievementCells.h"
#include "core/constants/UIConstants.h"

#include <QLabel>

#include <cmath>

namespace quillo {

ActivityView::ActivityView(QWidget* parent)
    : QWidget(parent), m_baseView(new RoundedCardView(Colors::qcolor(Color::rhino()),
                                                      UIConstants::activityBarCornerRadius, this)),
      m_filledView(new RoundedCardView(Colors::qcolor(Color::tavoYellow()), 0, m_baseView)),
      m_dayNameLabel(CourseLabels::plainLabel(QStringLiteral("ActivityView.dayNameLabel"),
                                              UIConstants::dayLetterFont(),
                                              Color::colorWithHexString(u"#585858"), this)) {
    setObjectName(QStringLiteral("ActivityView"));
    m_baseView->setObjectName(QStringLiteral("ActivityView.baseView"));
    // The bar cuts a fill taller than itself, and the fill's corners at its bottom.
    m_baseView->setClipsToBounds(true);
    m_filledView->setObjectName(QStringLiteral("ActivityView.filledView"));
    m_dayNameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
}

QWidget* ActivityView::baseView() const {
    return m_baseView;
}

QWidget* ActivityView::filledView() const {
    return m_filledView;
}

void ActivityView::setActivity(const std::optional<DayActivity>& activity) {
    // An empty optional returns before anything is stored, so the previous day, letter and fill
    // stay shown.
    if (!activity)
        return;
    m_activity = activity;
    // A day without a letter shows an empty label.
    m_dayNameLabel->setText(activity->dayLetter().value_or(QString()));
    m_baseNumberOfLessons = ActivityChart::base(activity->goalCount());
    m_filledHeight = ActivityChart::fillHeight(activity->goalCount(), activity->lessonCount(),
                                               UIConstants::activityBarHeight());
    layoutFill();
}

void ActivityView::prepareForReuse() {
    m_activity.reset();
    m_dayNameLabel->clear();
    m_filledHeight = 0;
    layoutFill();
}

void ActivityView::resizeEvent(QResizeEvent*) {
    const double barWidth = UIConstants::activityBarWidth();
    const double barHeight = UIConstants::activityBarHeight();
    // The bar keeps its fixed size whatever the column's size: in a 50×120 column, a 20-wide,
    // 100-tall bar starts at x 15, y 20.
    const QRectF bar((width() - barWidth) / 2, height() - barHeight, barWidth, barHeight);
    m_baseView->setGeometry(bar.toRect());
    layoutFill();
    const int lineHeight = m_dayNameLabel->fontMetrics().height();
    m_dayNameLabel->setGeometry(QRectF(bar.left(),
                                       bar.bottom() - UIConstants::dayLetterBottom - lineHeight,
                                       bar.width(), lineHeight)
                                    .toRect());
}

void ActivityView::layoutFill() {
    // The fill is rounded to whole pixels and grows up from the bar's bottom edge; a fill taller
    // than the bar gets a negative top, and the bar's clipping cuts it.
    const int fill = int(std::lround(m_filledHeight));
    m_filledView->setGeometry(0, m_baseView->height() - fill, m_baseView->width(), fill);
}

} // namespace quillo
