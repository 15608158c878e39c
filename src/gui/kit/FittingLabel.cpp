/*
 * Shrinks a wrapping label's font to fit its width. fittingFont lowers the pixel size one step at
 * a time until a fit test passes. The size queries and painting each work out the font again from
 * the current text and width, with nothing cached. heightForWidth and paintEvent use the same font
 * choice, so the reported height matches what is drawn.
 */
#include "gui/kit/FittingLabel.h"

#include "gui/kit/Fonts.h"

#include <QPainter>
#include <QStyle>

namespace quillo {

FittingLabel::FittingLabel(int minimumPixelSize, QWidget* parent)
    : QLabel(parent), m_minimumPixelSize(minimumPixelSize) {
    // Word wrap is always on, so the fit test below checks the widest word rather than the whole
    // line.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QFont FittingLabel::fittingFont(QFont font, const QString& text, int width, int minimumPixelSize,
                                int lines) {
    // For one line, the unbroken advance is compared with the width. Otherwise the text is
    // wrapped, and it must neither overflow the width (a word too long for it would) nor exceed
    // the line limit when one is given.
    const auto fits = [&](const QFontMetrics& metrics) {
        if (lines == 1)
            return metrics.horizontalAdvance(text) <= width;
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap, text);
        return wrapped.width() <= width &&
               (lines == 0 || wrapped.height() <= lines * metrics.lineSpacing());
    };
    // Stops at the minimum even if the text still does not fit, and a font already at or below the
    // minimum is returned unchanged; for example, 16 px with a minimum of 8 tries 15 down to 8 at
    // most.
    while (Fonts::pixelSize(font) > minimumPixelSize && !fits(QFontMetrics(font)))
        Fonts::setPixelSize(font, Fonts::pixelSize(font) - 1);
    return font;
}

QFont FittingLabel::fontForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // Any number of lines is allowed here (0), so only the widest word limits the size.
    return fittingFont(font(), text(), width - margins.left() - margins.right(), m_minimumPixelSize,
                       0);
}

QFont FittingLabel::shownFont() const {
    return fontForWidth(width());
}

QRect FittingLabel::wrappedRect(const QFont& font, int width) const {
    const QMargins margins = contentsMargins();
    // A width smaller than the margins becomes 0, so each word takes its own line and the measured
    // width is the widest word.
    const QRect text = QFontMetrics(font).boundingRect(
        QRect(0, 0, std::max(width - margins.left() - margins.right(), 0), QWIDGETSIZE_MAX),
        Qt::TextWordWrap, this->text());
    return text.marginsAdded(margins);
}

int FittingLabel::heightForWidth(int width) const {
    return wrappedRect(fontForWidth(width), width).height();
}

QSize FittingLabel::minimumSizeHint() const {
    QFont smallest = font();
    Fonts::setPixelSize(smallest, m_minimumPixelSize);
    // Measured at width 0 in the minimum size, so the widest word in the smallest font sets the
    // width; the height is QLabel's own.
    return {wrappedRect(smallest, 0).width(), QLabel::minimumSizeHint().height()};
}

void FittingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(shownFont());
    // Word wrap is added to the alignment so that painting wraps the way wrappedRect measures;
    // visualAlignment mirrors left and right in right-to-left layouts.
    style()->drawItemText(&painter, contentsRect(),
                          int(QStyle::visualAlignment(layoutDirection(), alignment())) |
                              Qt::TextWordWrap,
                          palette(), isEnabled(), text(), foregroundRole());
}

} // namespace quillo
