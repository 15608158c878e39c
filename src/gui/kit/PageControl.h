#pragma once

#include "gui/kit/AnimatableView.h"

#include <QColor>
#include <optional>

namespace quillo {

// A row of page dots centred in the view, the current one in its own colour; it fades and scales
// like any AnimatableView. A click on a dot reports that page through pageSelected(); the owner
// decides whether to go there. A press elsewhere is left to the widgets below, so a drag that
// starts beside the dots still drags the surface.
class PageControl : public AnimatableView {
    Q_OBJECT
public:
    static constexpr double dotDiameter = 7;
    // From one dot's centre to the next.
    static constexpr double dotPitch = 16;

    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int count);
    int currentPage() const { return m_currentPage; }
    // Clamped to the pages.
    void setCurrentPage(int page);
    void setPageIndicatorTintColor(const QColor& color);
    void setCurrentPageIndicatorTintColor(const QColor& color);

    // The dot's rectangle in the view's coordinates.
    QRectF dotRect(int page) const;

Q_SIGNALS:
    void pageSelected(int page);

protected:
    void paintContent(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The dot at the point, with a few points around each to aim at.
    std::optional<int> dotAt(QPointF point) const;

    int m_numberOfPages = 0;
    int m_currentPage = 0;
    QColor m_dotColor = Qt::lightGray;
    QColor m_currentDotColor = Qt::darkGray;
    std::optional<int> m_pressedDot;
};

} // namespace quillo
