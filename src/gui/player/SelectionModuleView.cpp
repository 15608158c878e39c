/*
 * A button that shows the chosen text, or a sky-blue "?" in the code font when nothing is chosen,
 * centred inside a margin and framed in sky blue. fittingSize measures the same text plus the
 * margins, so an owner can size the box to match. A click does not change the text itself: it only
 * calls the delegate's clearSelection. The shown text changes when setSelectedText is called.
 */
#include "gui/player/SelectionModuleView.h"

#include "gui/kit/Colors.h"
#include "gui/player/FontMetricsTextMeasurer.h"

#include <QPainter>

namespace quillo {

SelectionModuleView::SelectionModuleView(QWidget* parent) : ExerciseButton(parent) {
    setAccessibleName(placeholder().string());
    connect(this, &QAbstractButton::clicked, this, &SelectionModuleView::clearSelection);
}

StyledText SelectionModuleView::placeholder() {
    return StyledText(QStringLiteral("?"), {Font::code(), Color::brightSkyBlue()});
}

QSizeF SelectionModuleView::fittingSize(const std::optional<StyledText>& selectedText) {
    const StyledText text = selectedText.value_or(placeholder());
    const FontMetricsTextMeasurer measurer;
    // The margin is added on every side: text 30 wide with a 20-point line gives 30 + 2·margin by
    // 20 + 2·margin.
    return {measurer.textWidth(text) + 2 * margin, measurer.lineHeight(text) + 2 * margin};
}

void SelectionModuleView::setSelectedText(const std::optional<StyledText>& text) {
    m_selectedText = text;
    // The accessible name follows the shown text, so clearing the selection gives back the
    // placeholder's "?".
    setAccessibleName(shownText().string());
    update();
}

StyledText SelectionModuleView::shownText() const {
    return m_selectedText.value_or(placeholder());
}

void SelectionModuleView::clearSelection() {
    if (SelectionModuleViewDelegate* delegate = m_delegate.get())
        delegate->clearSelection();
}

void SelectionModuleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const StyledText text = shownText();
    const double textWidth = FontMetricsTextMeasurer().textWidth(text);
    const QRectF inner = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    // The text is centred horizontally in the area inside the margin and given its full height.
    FontMetricsTextMeasurer::drawLine(
        painter, QRectF(inner.center().x() - textWidth / 2, inner.top(), textWidth, inner.height()),
        text);
    painter.setPen(QPen(Colors::qcolor(Color::brightSkyBlue()), borderWidth));
    // A pen is centred on its path, so the frame is inset by half the border width to keep the
    // whole stroke inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2,
                                             -borderWidth / 2));
}

} // namespace quillo
