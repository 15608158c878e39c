#include "gui/player/TextModuleLabelView.h"

#include "gui/player/FontMetricsTextMeasurer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quillo {

TextModuleLabelView::TextModuleLabelView(const StyledText& text, const QRectF& frame,
                                         QWidget* parent)
    : QWidget(parent), m_text(text) {
    const QRect pixels = pixelFrame(frame);
    setGeometry(pixels);
    m_textArea = frame.translated(-pixels.topLeft());
}

QRect TextModuleLabelView::pixelFrame(const QRectF& frame) {
    const QPoint topLeft(qRound(frame.left()), qRound(frame.top()));
    const QPoint bottomRight(qRound(frame.right()), qRound(frame.bottom()));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

void TextModuleLabelView::setLink(const std::optional<QUrl>& url) {
    m_isLink = true;
    m_url = url;
    setCursor(Qt::PointingHandCursor);
}

void TextModuleLabelView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_isLink) {
            // A held key opens the link once.
            if (m_url && !event->isAutoRepeat())
                Q_EMIT linkActivated(*m_url);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TextModuleLabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FontMetricsTextMeasurer::drawLine(painter, m_textArea, m_text);
}

void TextModuleLabelView::mousePressEvent(QMouseEvent* event) {
    if (m_isLink)
        event->accept();
    else
        event->ignore();
}

void TextModuleLabelView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_isLink) {
        event->ignore();
        return;
    }
    if (m_url && rect().contains(event->position().toPoint()))
        Q_EMIT linkActivated(*m_url);
}

} // namespace quillo
