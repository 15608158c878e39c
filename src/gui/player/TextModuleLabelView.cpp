/*
 * Places and draws one label of a text module. The constructor widens the widget over any ink past
 * the layout's frame, and m_textArea keeps that frame in the widget's own coordinates, so drawLine
 * puts the text exactly where the layout placed it. A link label accepts presses and, on a release
 * inside itself, calls press, which emits the link's address when it has one.
 */
#include "gui/player/TextModuleLabelView.h"

#include "gui/player/FontMetricsTextMeasurer.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillo {

TextModuleLabelView::TextModuleLabelView(const StyledText& text, const QRectF& frame,
                                         QWidget* parent)
    : QWidget(parent), m_text(text), m_frame(frame) {
    // A slanted italic's ink reaches past the advance the layout gave the word: the label takes
    // it in, overhanging its neighbours, so that nothing of it is cut off.
    const QRect pixels =
        pixelFrame(frame) | FontMetricsTextMeasurer::inkRect(frame, text).toAlignedRect();
    setGeometry(pixels);
    // With a frame at (10.3, 5.6) and pixels starting at (10, 6), the text is drawn at (0.3,
    // −0.4).
    m_textArea = frame.translated(-pixels.topLeft());
}

QRect TextModuleLabelView::pixelFrame(const QRectF& frame) {
    // Edges are rounded one by one: frames from 0 to 10.4 and from 10.4 to 20.6 give pixels 0 to
    // 10 and 10 to 21, still meeting.
    const QPoint topLeft(qRound(frame.left()), qRound(frame.top()));
    const QPoint bottomRight(qRound(frame.right()), qRound(frame.bottom()));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

void TextModuleLabelView::setLink(const std::optional<QUrl>& url) {
    // A label becomes a link even without an address; it then takes presses but reports nothing.
    m_isLink = true;
    m_url = url;
    setCursor(Qt::PointingHandCursor);
}

void TextModuleLabelView::press() {
    if (m_isLink && m_url)
        Q_EMIT linkActivated(*m_url);
}

void TextModuleLabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    FontMetricsTextMeasurer::drawLine(painter, m_textArea, m_text);
}

void TextModuleLabelView::mousePressEvent(QMouseEvent* event) {
    // An ignored press passes on to the view under the label.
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
    // The rect includes any ink overhang; a release outside it reports nothing.
    if (rect().contains(event->position().toPoint()))
        press();
}

} // namespace quillo
