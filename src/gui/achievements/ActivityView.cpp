#include "gui/achievements/ActivityView.h"

#include "gui/browse/CourseLabels.h"
#include "gui/kit/Colors.h"

#include "core/achievements/AchievementCells.h"
#include "core/constants/UIConstants.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace quillo {

ActivityView::ActivityView(QWidget* parent)
    : QWidget(parent),
      m_dayNameLabel(CourseLabels::plainLabel(QStringLiteral("ActivityView.dayNameLabel"),
                                              UIConstants::dayLetterFont(),
                                              Color::colorWithHexString(u"#585858"), this)) {
    setObjectName(QStringLiteral("ActivityView"));
    m_dayNameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
}

void ActivityView::setActivity(const std::optional<DayActivity>& activity) {
    if (!activity)
        return;
    m_activity = activity;
    m_dayNameLabel->setText(activity->dayLetter().value_or(QString()));
    m_filledHeight = ActivityChart::fillHeight(activity->goalCount(), activity->lessonCount(),
                                               UIConstants::activityBarHeight());
    update();
}

void ActivityView::prepareForReuse() {
    m_activity.reset();
    m_dayNameLabel->clear();
    m_filledHeight = 0;
    update();
}

QRectF ActivityView::barRect() const {
    const double barWidth = UIConstants::activityBarWidth();
    const double barHeight = UIConstants::activityBarHeight();
    return {(width() - barWidth) / 2, height() - barHeight, barWidth, barHeight};
}

void ActivityView::resizeEvent(QResizeEvent*) {
    const QRectF bar = barRect();
    const int lineHeight = m_dayNameLabel->fontMetrics().height();
    m_dayNameLabel->setGeometry(QRectF(bar.left(),
                                       bar.bottom() - UIConstants::dayLetterBottom - lineHeight,
                                       bar.width(), lineHeight)
                                    .toRect());
}

void ActivityView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = barRect();
    QPainterPath rounded;
    rounded.addRoundedRect(bar, UIConstants::activityBarCornerRadius,
                           UIConstants::activityBarCornerRadius);
    painter.setClipPath(rounded);
    painter.fillRect(bar, Colors::qcolor(Color::rhino()));
    const double fill = std::min(m_filledHeight, bar.height());
    painter.fillRect(QRectF(bar.left(), bar.bottom() - fill, bar.width(), fill),
                     Colors::qcolor(Color::tavoYellow()));
}

} // namespace quillo
