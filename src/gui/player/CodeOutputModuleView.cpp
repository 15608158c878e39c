/*
 * Shows one program output as a wrapped label on a filled card. showOutput takes the given text or
 * the element's fixed output, makes the label with the first non-empty text, then places it and
 * tells the layout the card's height changed. heightForWidth answers 0 until the label exists, so
 * the card takes no room before it has text. The two showOutputWith… methods only ask the output
 * element for the matching text and pass it to showOutput. Both resizeEvent and showOutput place
 * the label from heightForWidth, so its size follows the card's width.
 */
#include "gui/player/CodeOutputModuleView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/player/LayerShadow.h"
#include "gui/player/StyledTextParagraph.h"

#include "core/constants/UIConstants.h"
#include "core/content/LMRModuleElementOutput.h"
#include "core/content/LMRModuleElementSelectionOption.h"

#include <QPainter>

namespace quillo {

namespace {
const Color kCardColor = Color::colorWithHexString(u"#414141");
} // namespace

CodeOutputModuleView::CodeOutputModuleView(std::shared_ptr<const LMRModuleElementOutput> output,
                                           QWidget* parent)
    : QWidget(parent), m_output(std::move(output)) {
    // A fixed height that follows the width: the column asks heightForWidth for the card's height
    // instead of stretching it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The shadow is drawn outside the card; heightForWidth adds shadowSpace so the view below does
    // not sit under it.
    LayerShadow::apply(this, UIConstants::shadowOffset, shadowOpacity);
}

void CodeOutputModuleView::showOutput(const std::optional<StyledText>& output) {
    // No text given means no specific output, so the element's fixed output is used, which may
    // itself be absent.
    const std::optional<StyledText> text = output ? output : m_output->getOutput();
    if (!text || text->string().isEmpty())
        return;
    // Built once; every later output only replaces its text.
    if (!m_outputLabel) {
        m_outputLabel = new StyledTextParagraph(this);
        m_outputLabel->setObjectName(QStringLiteral("codeOutputLabel"));
        m_outputLabel->setFont(Fonts::qfont(Font::code()));
        QPalette colors = m_outputLabel->palette();
        colors.setColor(QPalette::WindowText, Colors::qcolor(Color::lessonViewColorForOutput()));
        m_outputLabel->setPalette(colors);
        m_outputLabel->show();
    }
    m_outputLabel->setStyledText(*text);
    placeLabel();
    // The height may have grown from 0 or changed with the new wrapping, so the enclosing layout
    // must ask again.
    updateGeometry();
    show();
}

void CodeOutputModuleView::showOutputWithUserInput(const QString& input) {
    showOutput(m_output->getOutputForUserInput(input));
}

void CodeOutputModuleView::showOutputWithSelectionOption(
    const LMRModuleElementSelectionOption& option) {
    showOutput(m_output->getOutputForSelectionOptionWithNumber(option.number()));
}

std::optional<StyledText> CodeOutputModuleView::shownOutput() const {
    return m_outputLabel ? std::optional(m_outputLabel->styledText()) : std::nullopt;
}

int CodeOutputModuleView::heightForWidth(int width) const {
    if (!m_outputLabel)
        return 0;
    // Label height at the width inside both side margins, plus both margins and the shadow room;
    // width 300 gives the label 284, and a 40-high label makes the card 8 + 40 + 8 + shadowSpace.
    return int(margin + m_outputLabel->heightForWidth(int(width - 2 * margin)) + margin +
               LessonConstants::Output::shadowSpace);
}

QSize CodeOutputModuleView::sizeHint() const {
    return {width(), heightForWidth(width())};
}

void CodeOutputModuleView::resizeEvent(QResizeEvent*) {
    placeLabel();
}

void CodeOutputModuleView::placeLabel() {
    // The label gets the card's height less both margins, which still holds the shadow room at its
    // bottom.
    if (m_outputLabel)
        m_outputLabel->setGeometry(
            QRectF(margin, margin, width() - 2 * margin, heightForWidth(width()) - 2 * margin)
                .toRect());
}

void CodeOutputModuleView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Colors::qcolor(kCardColor));
}

} // namespace quillo
