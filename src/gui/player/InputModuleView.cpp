/*
 * A white bordered box around one frameless line edit in the code font. Only edits the user makes
 * and the Return key go to the delegate, looked up through the weak pointer each time so nothing
 * is sent once it is gone. fittingSize derives the box's natural size from the code font's metrics
 * and the placeholder's width; resizeEvent then insets the field inside whatever size the text
 * module gives the box.
 */
#include "gui/player/InputModuleView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/Fonts.h"
#include "gui/player/FontMetricsTextMeasurer.h"
#include "gui/player/NoMenuControllerTextField.h"

#include "core/platform/Localization.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
const Color kTextColor = Color::colorWithHexString(u"#EB3B50");
} // namespace

InputModuleView::InputModuleView(QWidget* parent)
    : QWidget(parent), m_textField(new NoMenuControllerTextField(this)) {
    m_textField->setObjectName(QStringLiteral("inputField"));
    m_textField->setFrame(false);
    m_textField->setFont(Fonts::qfont(Font::code()));
    m_textField->setPlaceholderText(Localization::localizedString(QStringLiteral("TapHere")));
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Colors::qcolor(kTextColor));
    palette.setColor(QPalette::PlaceholderText, Colors::qcolor(Color::brightSkyBlue()));
    m_textField->setPalette(palette);
    m_textField->setCaretColor(Colors::qcolor(kTextColor));
    // textEdited fires for user edits only, so text set from code never reaches the delegate.
    connect(m_textField, &QLineEdit::textEdited, this, &InputModuleView::textFieldDidChange);
    connect(m_textField, &QLineEdit::returnPressed, this, &InputModuleView::textFieldShouldReturn);
}

QSizeF InputModuleView::fittingSize() {
    const QFontMetricsF& metrics = FontMetricsTextMeasurer::metrics({Font::code(), std::nullopt});
    const double placeholder =
        metrics.horizontalAdvance(Localization::localizedString(QStringLiteral("TapHere")));
    // Width fits the placeholder plus both side margins, height one code line plus border and
    // padding on each side: a placeholder 70.3 wide and a font 18.2 high give 71 + 8 = 79 by 19 +
    // 6 = 25.
    return {std::ceil(placeholder) + 2 * sideMargin,
            std::ceil(metrics.height()) + 2 * (borderWidth + textPadding)};
}

void InputModuleView::textFieldDidChange() {
    // Null once the delegate has been destroyed, and then the edit is dropped.
    if (InputModuleViewDelegate* delegate = m_delegate.get())
        delegate->textFieldDidChangeWithTextField(m_textField);
}

void InputModuleView::textFieldShouldReturn() {
    if (InputModuleViewDelegate* delegate = m_delegate.get())
        delegate->returnWasPressed();
}

void InputModuleView::resizeEvent(QResizeEvent*) {
    // The border, or the focus ring over it, stays visible around the field.
    const int ring = int(std::max(borderWidth, FocusRing::width));
    // Vertically the field keeps clear of whichever is wider, the border or the focus ring;
    // horizontally it keeps sideMargin.
    m_textField->setGeometry(rect().adjusted(int(sideMargin), ring, -int(sideMargin), -ring));
}

void InputModuleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Colors::qcolor(Color::brightSkyBlue()), borderWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so insetting by half its width keeps the whole stroke inside
    // the widget.
    painter.drawRect(QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2,
                                             -borderWidth / 2));
}

} // namespace quillo
