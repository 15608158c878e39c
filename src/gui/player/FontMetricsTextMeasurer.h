#pragma once

#include "core/player/TextMeasurer.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>

class QPainter;

namespace quillo {

// The text-module layout's measurer for widgets: every run of a styled text in its own font
// (Fonts::qfont), one run after the other on one line. drawLine() draws a text the same way, so
// a label is exactly as wide as the layout measured it.
class FontMetricsTextMeasurer final : public TextMeasurer {
public:
    double textWidth(const StyledText& text) const override;
    double lineHeight(const StyledText& text) const override;
    QSizeF inputViewSize() const override;
    QSizeF selectionViewSize(const std::optional<StyledText>& selectedText) const override;

    // The font and colour a run is drawn in; a run without them takes the lesson text's default
    // (GothamRounded-Book 16 in the lesson text colour).
    static QFont runFont(const TextAttributes& attributes);
    static QColor runColor(const TextAttributes& attributes);
    // Metrics of a run's font, made once per font.
    static const QFontMetricsF& metrics(const TextAttributes& attributes);

    // Draws the text on one line, vertically centred in the area, every run on one baseline.
    static void drawLine(QPainter& painter, const QRectF& area, const StyledText& text);
    // Where drawLine() puts ink. A glyph may reach past its advance (a slanted italic does, as
    // the rounded font has no italic face): the ink is not bounded by the area.
    static QRectF inkRect(const QRectF& area, const StyledText& text);
};

} // namespace quillo
