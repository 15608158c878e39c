#pragma once

#include "core/style/StyledText.h"

#include <QColor>
#include <QFont>
#include <QSizeF>

#include <memory>

class QTextDocument;

namespace quillo {

// Text measuring and styled text for widgets.
//
// Mapping of the platform extensions this class stands for:
//   NSString(Quillo)           -> sizeThatFitsWithWidth(text, width, font)
//   NSAttributedString(Quillo) -> sizeThatFitsWithWidth(styledText, width, ...)
class String {
public:
    // The text's bounding box in the font, wrapped at `width` with unlimited height: its width as
    // measured (not rounded) and its height rounded up to the next whole point.
    static QSizeF sizeThatFitsWithWidth(const QString& text, double width, const QFont& font);
    // The same for styled text; runs without a font or colour take the base ones.
    static QSizeF sizeThatFitsWithWidth(const StyledText& text, double width,
                                        const QFont& baseFont);

    // A plain document of the styled text (no markup is interpreted), without margins, each run
    // in its font and colour; unset attributes take the base font and colour.
    static std::unique_ptr<QTextDocument>
    textDocument(const StyledText& text, const QFont& baseFont, const QColor& baseColor);
};

} // namespace quillo
