/*
 * Draws a centred row of page dots and turns a left click on a dot into pageSelected(). The
 * setters clamp the page count and the current page, then repaint. dotRect() lays out every dot
 * from dotPitch and dotDiameter, and both painting and hit testing go through it. A press stores
 * the dot under the pointer in m_pressedDot, and the release emits only when it lands on that same
 * dot. Presses away from the dots are ignored, so they reach the widgets below.
 */
#include "gui/kit/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace quillo {

PageControl::PageControl(QWidget* parent) : AnimatableView(parent) {}

void PageControl::setNumberOfPages(int count) {
    // A negative count becomes 0. The current page is then pulled back into 0..count-1, or to 0
    // when there are no pages: with current page 4, a count of 3 leaves it at 2.
    m_numberOfPages = std::max(count, 0);
    m_currentPage = std::clamp(m_currentPage, 0, std::max(m_numberOfPages - 1, 0));
    update();
}

void PageControl::setCurrentPage(int page) {
    // With no pages every request clamps to 0.
    page = std::clamp(page, 0, std::max(m_numberOfPages - 1, 0));
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color) {
    m_dotColor = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color) {
    m_currentDotColor = color;
    update();
}

QRectF PageControl::dotRect(int page) const {
    // For example, 3 pages give a row 2*16+7 = 39 wide; in a view 100 wide, page 0 starts at x
    // 30.5 and page 1 at 46.5.
    const double rowWidth = (m_numberOfPages - 1) * dotPitch + dotDiameter;
    const double left = (width() - rowWidth) / 2 + page * dotPitch;
    return {left, (height() - dotDiameter) / 2, dotDiameter, dotDiameter};
}

std::optional<int> PageControl::dotAt(QPointF point) const {
    // reach = (16-7)/2 = 4.5, so the widened hit areas of neighbouring dots meet halfway between
    // them without overlapping. Vertically each area reaches dotPitch above and below the dot.
    const double reach = (dotPitch - dotDiameter) / 2;
    for (int page = 0; page < m_numberOfPages; ++page) {
        if (dotRect(page).adjusted(-reach, -dotPitch, reach, dotPitch).contains(point))
            return page;
    }
    return std::nullopt;
}

void PageControl::paintContent(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < m_numberOfPages; ++page) {
        painter.setBrush(page == m_currentPage ? m_currentDotColor : m_dotColor);
        painter.drawEllipse(dotRect(page));
    }
}

void PageControl::mousePressEvent(QMouseEvent* event) {
    // Any other button clears a dot left from an earlier press.
    m_pressedDot = event->button() == Qt::LeftButton ? dotAt(event->position()) : std::nullopt;
    if (m_pressedDot)
        event->accept();
    else
        event->ignore();
}

void PageControl::mouseReleaseEvent(QMouseEvent* event) {
    // The pressed dot is cleared on every release, whatever follows.
    const std::optional<int> pressed = std::exchange(m_pressedDot, std::nullopt);
    if (!pressed) {
        event->ignore();
        return;
    }
    // A release on another dot or beside the dots emits nothing.
    if (dotAt(event->position()) == pressed)
        Q_EMIT pageSelected(*pressed);
}

} // namespace quillo
