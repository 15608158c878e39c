/*
 * Paints styled text in a fixed-height widget. sizeHint and paintEvent each rebuild the document
 * with the widget's current font and text colour.
 */
#include "gui/kit/StyledTextLabel.h"

#include "gui/kit/String.h"

#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace quillo {

StyledTextLabel::StyledTextLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StyledTextLabel::setStyledText(const StyledText& text) {
    m_text = text;
    // The hint changes with the text, so layouts must be told before the repaint.
    updateGeometry();
    update();
}

QSize StyledTextLabel::sizeHint() const {
    const auto document = String::textDocument(m_text, font(), palette().color(QPalette::Text));
    return {int(std::ceil(document->idealWidth())), int(std::ceil(document->size().height()))};
}

void StyledTextLabel::paintEvent(QPaintEvent*) {
    const auto document = String::textDocument(m_text, font(), palette().color(QPalette::Text));
    QPainter painter(this);
    const QSizeF size(document->idealWidth(), document->size().height());
    // Half the spare room on each axis centres the text: a label 200 wide holding text 120 wide
    // draws it from x 40.
    painter.translate((width() - size.width()) / 2, (height() - size.height()) / 2);
    document->drawContents(&painter);
}

} // namespace quillo
