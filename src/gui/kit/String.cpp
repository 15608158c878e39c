/*
 * Measures wrapped text and turns styled text into a QTextDocument. Plain strings are measured
 * with font metrics. Styled text is first laid out by textDocument, the same builder
 * StyledTextLabel uses, and then read back for its ideal width and height.
 */
#include "gui/kit/String.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"

#include <QFontMetricsF>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <limits>

namespace quillo {

QSizeF String::sizeThatFitsWithWidth(const QString& text, double width, const QFont& font) {
    // The area's height is int's maximum, so only the width limits the layout and no wrapped line
    // is clipped.
    const QRectF area(0, 0, width, std::numeric_limits<int>::max());
    const QRectF bounds = QFontMetricsF(font).boundingRect(area, Qt::TextWordWrap, text);
    // Only the height is rounded up: a measured 37.2 by 18.4 comes back as 37.2 by 19.
    return {bounds.width(), std::ceil(bounds.height())};
}

QSizeF String::sizeThatFitsWithWidth(const StyledText& text, double width, const QFont& baseFont) {
    // Colour has no effect on size, so black is passed only to build the document.
    const auto document = textDocument(text, baseFont, Qt::black);
    document->setTextWidth(width);
    return {document->idealWidth(), std::ceil(document->size().height())};
}

std::unique_ptr<QTextDocument> String::textDocument(const StyledText& text, const QFont& baseFont,
                                                    const QColor& baseColor) {
    auto document = std::make_unique<QTextDocument>();
    // A zero margin keeps the document from padding the text, which would enlarge both measured
    // and painted sizes.
    document->setDocumentMargin(0);
    document->setDefaultFont(baseFont);
    QTextCursor cursor(document.get());
    for (const StyledText::Run& run : text.runs()) {
        QTextCharFormat format;
        format.setFont(run.attributes.font ? Fonts::qfont(*run.attributes.font) : baseFont);
        format.setForeground(run.attributes.color ? Colors::qcolor(*run.attributes.color)
                                                  : baseColor);
        // Each run inserts its own slice of the string, `length` characters from `start`, in its
        // format; characters that no run covers are not inserted.
        cursor.insertText(text.string().mid(run.start, run.length), format);
    }
    return document;
}

} // namespace quillo
