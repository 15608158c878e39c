/*
 * Shows a code module as a bordered white card around a TextModuleView, with a round run button on
 * the card's bottom edge when there is an input field. As the text view's delegate, it records the
 * typed input and enables the button for non-empty input. It forwards runs, selection clearing,
 * text changes and links to its own delegate. Its height is recomputed after every width or
 * selection change.
 */
#include "gui/player/CodeModuleView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRButton.h"
#include "gui/player/NoMenuControllerTextField.h"

#include "core/constants/UIConstants.h"
#include "core/content/LMRModuleCode.h"

#include <QPainter>

#include <cmath>

namespace quillo {

namespace {
constexpr QSizeF kRunButtonSize = LessonConstants::Code::RunButton::size;
const Color kRunButtonDisabledColor = Color::colorWithHexString(u"#C6C6C6");

// Return leaves the button disabled for a blank input of one space, though it runs it.
bool isBlank(const std::optional<QString>& text) {
    // Besides no text and empty text, a single space or a single no-break space counts as blank.
    return !text || text->isEmpty() || *text == u" " || *text == QChar(0x00A0);
}
} // namespace

CodeModuleView::CodeModuleView(double width, const std::shared_ptr<const LMRModuleCode>& module,
                               QWidget* parent)
    : QWidget(parent), m_module(module),
      m_textModuleView(new TextModuleView(width, module->elements(), this)) {
    m_textModuleView->setDelegate(this);
    if (m_textModuleView->interactiveInputFieldPresent()) {
        m_runButton = new LMRButton(this);
        m_runButton->setObjectName(QStringLiteral("runButton"));
        m_runButton->setButtonImage(Image::named(QStringLiteral("run-button")));
        m_runButton->setBackgroundNormalColor(Colors::qcolor(Color::tavoPurple()));
        m_runButton->setBackgroundDisabledColor(Colors::qcolor(kRunButtonDisabledColor));
        m_runButton->setCornerRadius(kRunButtonSize.height() / 2);
        m_runButton->setFixedSize(kRunButtonSize.toSize());
        // The button stays disabled until the learner types something.
        m_runButton->setEnabled(false);
        connect(m_runButton, &QAbstractButton::clicked, this, &CodeModuleView::runCode);
    }
    // A height of 0 is provisional; updateHeight sets the real fixed height.
    resize(int(std::ceil(width)), 0);
    updateHeight();
}

void CodeModuleView::setLineWidth(double width) {
    m_textModuleView->setLineWidth(width);
    resize(int(std::ceil(width)), height());
    updateHeight();
}

void CodeModuleView::updateHeight() {
    const double textHeight = m_textModuleView->height();
    // With a button, half of the button hangs below the card: text 100 high and a button 40 high
    // give margin + 100 - 20 + 40 + margin.
    const double height = m_runButton ? verticalMargin + textHeight - kRunButtonSize.height() / 2 +
                                            kRunButtonSize.height() + verticalMargin
                                      : verticalMargin + textHeight + verticalMargin;
    setFixedHeight(int(std::ceil(height)));
    placeChildren();
}

void CodeModuleView::placeChildren() {
    m_textModuleView->setGeometry(0, int(verticalMargin), width(), m_textModuleView->height());
    if (m_runButton) {
        // The button is centred on the card's bottom edge (bottom() is inclusive, hence the +1)
        // and inset from the right; raise keeps it above the text view.
        m_runButton->move(
            int(width() - runButtonRightInset - kRunButtonSize.width()),
            int(m_textModuleView->geometry().bottom() + 1 - kRunButtonSize.height() / 2));
        m_runButton->raise();
    }
}

void CodeModuleView::resizeEvent(QResizeEvent*) {
    placeChildren();
}

void CodeModuleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A pen straddles its path, so insetting by half the border width keeps the whole stroke
    // inside the text view's area.
    const QRectF card =
        QRectF(m_textModuleView->geometry())
            .adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter.fillRect(card, Qt::white);
    painter.setPen(QPen(Colors::qcolor(Color::rhino()), borderWidth));
    painter.drawRect(card);
}

void CodeModuleView::runCode() {
    // An unset or empty input runs nothing, even when the button is clicked.
    if (m_userInputText && !m_userInputText->isEmpty()) {
        if (Delegate* delegate = m_delegate.get())
            delegate->runCodeWith(*m_userInputText);
    }
}

void CodeModuleView::setSelectionText(const StyledText& text) {
    m_textModuleView->setSelectionText(text);
    updateHeight();
}

void CodeModuleView::clearSelection() {
    updateHeight();
    if (Delegate* delegate = m_delegate.get())
        delegate->clearSelection();
}

void CodeModuleView::textFieldDidChangeWithTextField(NoMenuControllerTextField* textField) {
    // Every edit, even one that empties the field, sets the stored input.
    m_userInputText = textField->text();
    if (m_runButton)
        m_runButton->setEnabled(!m_userInputText->isEmpty());
    if (Delegate* delegate = m_delegate.get())
        delegate->textFieldDidChangeWithTextField(textField);
}

void CodeModuleView::returnWasPressed() {
    if (m_runButton)
        m_runButton->setEnabled(!isBlank(m_userInputText));
    runCode();
}

void CodeModuleView::openURLWithUrl(const QUrl& url) {
    if (Delegate* delegate = m_delegate.get())
        delegate->openURLWithUrl(url);
}

} // namespace quillo
