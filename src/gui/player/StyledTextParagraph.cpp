/*
 * Wraps styled text to its width. The height for a width comes from String::sizeThatFitsWithWidth;
 * the size hint takes the document's ideal width, its widest line unwrapped, and the height at
 * that width. paintEvent builds a document from the text with any colour override applied, with
 * the palette's window-text colour as the default, and wraps it at the widget's width.
 */
#include "gui/player/StyledTextParagraph.h"

#include "gui/kit/Colors.h"
#include "gui/kit/String.h"

#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace quillo {

StyledTextParagraph::StyledTextParagraph(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StyledTextParagraph::setStyledText(const StyledText& text) {
    m_text = text;
    // Text changes the size, so the layout must ask again, and the widget repaints.
    updateGeometry();
    update();
}

void StyledTextParagraph::setTextColorOverride(const QColor& color) {
    m_colorOverride = color;
    // A colour changes no size, so only a repaint is needed.
    update();
}

int StyledTextParagraph::heightForWidth(int width) const {
    return int(String::sizeThatFitsWithWidth(m_text, width, font()).height());
}

QSize StyledTextParagraph::sizeHint() const {
    // The colour plays no part in the measured width.
    const auto document = String::textDocument(m_text, font(), Qt::black);
    const int width = int(std::ceil(document->idealWidth()));
    return {width, heightForWidth(width)};
}

void StyledTextParagraph::paintEvent(QPaintEvent*) {
    const auto document =
        String::textDocument(shownText(), font(), palette().color(QPalette::WindowText));
    document->setTextWidth(width());
    QPainter painter(this);
    document->drawContents(&painter);
}

StyledText StyledTextParagraph::shownText() const {
    // A default-constructed, invalid QColor means no override.
    if (!m_colorOverride.isValid())
        return m_text;
    StyledText text = m_text;
    text.setColor(Colors::color(m_colorOverride));
    return text;
}

} // namespace quillo
