/*
 * Keeps text and colour, repainting on each change, and draws the text through paintContent.
 * heightForWidth measures with the same centred, word-wrapped flags, so sizeToFitWidth gives
 * exactly the height that painting fills.
 */
#include "gui/kit/AnimatableLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillo {

AnimatableLabel::AnimatableLabel(const QString& text, QWidget* parent)
    : AnimatableView(parent), m_text(text) {}

void AnimatableLabel::setText(const QString& text) {
    m_text = text;
    update();
}

void AnimatableLabel::setTextColor(const QColor& color) {
    m_textColor = color;
    update();
}

int AnimatableLabel::heightForWidth(int width) const {
    // Empty text takes no height.
    if (m_text.isEmpty())
        return 0;
    return QFontMetrics(font()).boundingRect(QRect(0, 0, width, 0), flags, m_text).height();
}

void AnimatableLabel::sizeToFitWidth(int width) {
    resize(width, heightForWidth(width));
}

void AnimatableLabel::paintContent(QPainter& painter) {
    painter.setFont(font());
    painter.setPen(m_textColor);
    painter.drawText(rect(), flags, m_text);
}

} // namespace quillo
