/*
 * One row of the ordering exercise: a widget with an opaque white background that holds a text
 * paragraph and paints a three-line grip in a strip on its right. It takes keyboard focus and
 * turns Up and Down into moveRequested, but moves nothing itself. Mouse presses pass through the
 * text to the parent table, which does the dragging. rowHeight lets the table size each row from
 * the paragraph's wrapped height.
 */
#include "gui/player/OrderingItemCell.h"

#include "gui/player/StyledTextParagraph.h"

#include "gui/kit/Colors.h"
#include "gui/kit/FocusRing.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace quillo {

namespace {
constexpr int gripLines = 3;
constexpr double gripLineLength = 18;
constexpr double gripLineSpacing = 5;
constexpr double gripLineWidth = 2;
const QColor gripColor = QColor(0xC6, 0xC6, 0xC6);
} // namespace

OrderingItemCell::OrderingItemCell(const StyledText& text, QWidget* parent)
    : QWidget(parent), m_label(new StyledTextParagraph) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    // Auto-fill with a white window colour makes the row opaque, so a row raised during a drag
    // hides whatever lies under it.
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);
    m_label->setStyledText(text);
    setAccessibleName(text.string());
    // Presses go through to the table, which drags the row.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QHBoxLayout(this);
    // The right margin is the grip's width, which keeps the text clear of the grip lines.
    layout->setContentsMargins(horizontalPadding, verticalPadding, gripWidth, verticalPadding);
    layout->addWidget(m_label);
}

const StyledText& OrderingItemCell::attributedString() const {
    return m_label->styledText();
}

int OrderingItemCell::rowHeight(int width) const {
    // At width 300 the text gets 300 − 16 − 44 = 240; text 40 high there makes a 62-point row, and
    // text 18 high gives 40, raised to 44. A very narrow width measures the text at 0 rather than
    // at a negative width.
    const int textWidth = std::max(0, width - horizontalPadding - gripWidth);
    return std::max(minimumRowHeight, m_label->heightForWidth(textWidth) + 2 * verticalPadding);
}

void OrderingItemCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centerX = width() - gripWidth / 2.0;
    // The three lines are centred on the row: at height 44 the first is at 22 − 5 = 17, then 22
    // and 27.
    const double firstY = height() / 2.0 - gripLineSpacing * (gripLines - 1) / 2;
    painter.setPen(QPen(gripColor, gripLineWidth, Qt::SolidLine, Qt::RoundCap));
    for (int line = 0; line < gripLines; ++line) {
        const double y = firstY + line * gripLineSpacing;
        painter.drawLine(QPointF(centerX - gripLineLength / 2, y),
                         QPointF(centerX + gripLineLength / 2, y));
    }
}

FocusRing::Outline OrderingItemCell::focusRingOutline() const {
    return FocusRing::inside(this);
}

void OrderingItemCell::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Up and Down are consumed here and reach no parent. Every other key goes on to the base
        // handler.
        Q_EMIT moveRequested(event->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillo
