/*
 * Draws one option card by hand: the background and an optional checkmark are painted here, and
 * the text sits in a child paragraph with a free strip on the right for the checkmark. Each state
 * setter stores its flag and then calls applyLook(). applyLook() asks MultipleChoiceCellLook for
 * the colours that match the current ticked, answers-shown and correct flags, caches them and
 * schedules a repaint. paintEvent only reads that cached look.
 */
#include "gui/player/MultipleChoiceTableViewCell.h"

#include "gui/player/LayerShadow.h"
#include "gui/player/StyledTextParagraph.h"

#include "gui/kit/Colors.h"

#include "core/constants/UIConstants.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quillo {

namespace {
constexpr double checkmarkWidth = 14;
constexpr double checkmarkHeight = 10;
constexpr double checkmarkLineWidth = 2;

// The tick has two strokes: from the left edge at mid height down to a point one third across (-7
// to about -2.3 for a 14-wide mark), then up to the top right corner. Round caps and joins soften
// the 2-point line.
void drawCheckmark(QPainter& painter, const QPointF& center, const QColor& color) {
    QPainterPath path;
    path.moveTo(center + QPointF(-checkmarkWidth / 2, 0));
    path.lineTo(center + QPointF(-checkmarkWidth / 6, checkmarkHeight / 2));
    path.lineTo(center + QPointF(checkmarkWidth / 2, -checkmarkHeight / 2));
    painter.setPen(QPen(color, checkmarkLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}
} // namespace

MultipleChoiceTableViewCell::MultipleChoiceTableViewCell(QWidget* parent)
    : ExerciseButton(parent), m_label(new StyledTextParagraph),
      m_look(MultipleChoiceCellLook::forState(false, false, false)) {
    setMinimumHeight(minimumHeight);
    // Clicks reach the card, not the text.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QHBoxLayout(this);
    // The right margin is the accessory strip, not the horizontal padding, so the text never runs
    // under the checkmark drawn there.
    layout->setContentsMargins(horizontalPadding, verticalPadding, accessoryWidth, verticalPadding);
    layout->addWidget(m_label);

    LayerShadow::apply(this, UIConstants::shadowOffset, shadowOpacity);
    applyLook();
}

const StyledText& MultipleChoiceTableViewCell::attributedString() const {
    return m_label->styledText();
}

void MultipleChoiceTableViewCell::setAttributedString(const StyledText& text) {
    m_label->setStyledText(text);
    setAccessibleName(text.string());
}

void MultipleChoiceTableViewCell::setSelected(bool selected) {
    m_selected = selected;
    applyLook();
}

void MultipleChoiceTableViewCell::setAnswer(bool showAnswers, bool correct) {
    m_showAnswers = showAnswers;
    m_correct = correct;
    applyLook();
}

void MultipleChoiceTableViewCell::applyLook() {
    m_look = MultipleChoiceCellLook::forState(m_selected, m_showAnswers, m_correct);
    // When the look has no text colour, an invalid QColor is passed instead of an override colour.
    m_label->setTextColorOverride(m_look.textColor ? Colors::qcolor(*m_look.textColor) : QColor());
    update();
}

void MultipleChoiceTableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Colors::qcolor(m_look.background));
    if (m_look.checkmarkColor) {
        // The checkmark is centred in the right-hand accessory strip: on a 300 by 44 card it sits
        // at (284, 22).
        const QPointF center(width() - accessoryWidth / 2.0, height() / 2.0);
        drawCheckmark(painter, center, Colors::qcolor(*m_look.checkmarkColor));
    }
}

} // namespace quillo
