/*
 * Draws a spinner whose bright spoke moves one position per timer tick. The timer runs only
 * between the show and hide events, so a hidden indicator schedules no repaints. Each tick
 * advances m_step and asks for a repaint, and paintEvent works out every spoke's opacity from how
 * far it lies behind m_step.
 */
#include "gui/kit/LMRActivityIndicatorView.h"

#include "gui/kit/Colors.h"

#include "core/style/Color.h"

#include <QPainter>

namespace quillo {

LMRActivityIndicatorView::LMRActivityIndicatorView(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
    // Integer division gives 1000 / 12 = 83 ms per step, so a full turn takes 996 ms rather than
    // exactly one second.
    m_timer.setInterval(turnMilliseconds / spokeCount);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokeCount;
        update();
    });
}

void LMRActivityIndicatorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer.start();
}

void LMRActivityIndicatorView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

void LMRActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    QColor spoke = Colors::qcolor(Color::mediumGray());
    const double outer = side / 2.0 - 1;
    for (int i = 0; i < spokeCount; ++i) {
        // The spoke the turn has reached is solid; those behind it fade.
        const int behind = (m_step - i + spokeCount) % spokeCount;
        // Alpha falls linearly from 1 for the current spoke to 0.3 for the spoke eleven steps
        // behind; for example, behind = 4 gives 1 - 0.7 * 4 / 11 ≈ 0.75.
        spoke.setAlphaF(1.0f - 0.7f * float(behind) / float(spokeCount - 1));
        painter.setPen(QPen(spoke, 2, Qt::SolidLine, Qt::RoundCap));
        // Each spoke points up before the rotation and runs from half the outer radius out to the
        // full radius; with side 20 the outer radius is 9, so every spoke spans 4.5 to 9.
        painter.drawLine(QPointF(0, -outer / 2), QPointF(0, -outer));
        painter.rotate(360.0 / spokeCount);
    }
}

} // namespace quillo
