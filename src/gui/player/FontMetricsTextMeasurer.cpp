/*
 * Measures and draws a styled text as one line of runs, each in its own font, for the text-module
 * layout. A function-local cache maps font name and point size to a QFont and its metrics, so
 * measuring and drawing share the same objects. placeRuns puts every run on one baseline, found
 * from the largest ascent and descent over all runs, and moves right by each run's advance.
 * drawLine and inkRect both walk placeRuns, so what is drawn lines up with what textWidth
 * measured. The sizes of input and selection boxes come from those views' own fittingSize.
 */
#include "gui/player/FontMetricsTextMeasurer.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/player/InputModuleView.h"
#include "gui/player/SelectionModuleView.h"

#include <QPainter>

#include <algorithm>
#include <unordered_map>

namespace quillo {

namespace {

constexpr double defaultFontSize = 16;

struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
};

// Fonts are looked up for every run of every label: each is made once.
const FontEntry& fontEntry(const TextAttributes& attributes) {
    static std::unordered_map<QString, FontEntry> entries;
    // A run without a font takes the book face at defaultFontSize points.
    const Font font = attributes.font.value_or(Font::bookWithSize(defaultFontSize));
    // Fonts are told apart by name and point size only.
    const QString key = font.name() + u'/' + QString::number(font.pointSize());
    auto found = entries.find(key);
    if (found == entries.end()) {
        const QFont qfont = Fonts::qfont(font);
        // References to unordered_map values stay valid when later inserts rehash, so the
        // references handed out by this function keep working.
        found = entries.emplace(key, FontEntry{qfont, QFontMetricsF(qfont)}).first;
    }
    return found->second;
}

struct LineMetrics {
    double ascent = 0;
    double descent = 0;
};

LineMetrics lineMetrics(const StyledText& text) {
    LineMetrics line;
    for (const StyledText::Run& run : text.runs()) {
        const QFontMetricsF& metrics = fontEntry(run.attributes).metrics;
        // The largest ascent and the largest descent may come from different runs; a text with no
        // runs gives 0 for both.
        line.ascent = std::max(line.ascent, metrics.ascent());
        line.descent = std::max(line.descent, metrics.descent());
    }
    return line;
}

} // namespace

QFont FontMetricsTextMeasurer::runFont(const TextAttributes& attributes) {
    return fontEntry(attributes).font;
}

QColor FontMetricsTextMeasurer::runColor(const TextAttributes& attributes) {
    return Colors::qcolor(attributes.color.value_or(Color::lessonViewColorForDefault()));
}

const QFontMetricsF& FontMetricsTextMeasurer::metrics(const TextAttributes& attributes) {
    return fontEntry(attributes).metrics;
}

double FontMetricsTextMeasurer::textWidth(const StyledText& text) const {
    double width = 0;
    for (const StyledText::Run& run : text.runs()) {
        width +=
            metrics(run.attributes).horizontalAdvance(text.string().mid(run.start, run.length));
    }
    return width;
}

double FontMetricsTextMeasurer::lineHeight(const StyledText& text) const {
    const LineMetrics line = lineMetrics(text);
    return line.ascent + line.descent;
}

QSizeF FontMetricsTextMeasurer::inputViewSize() const {
    return InputModuleView::fittingSize();
}

QSizeF
FontMetricsTextMeasurer::selectionViewSize(const std::optional<StyledText>& selectedText) const {
    return SelectionModuleView::fittingSize(selectedText);
}

namespace {

// Calls `place` with each run's piece of text, its attributes and the start of its baseline, as
// a line of the text stands in the area.
template <typename Place>
void placeRuns(const QRectF& area, const StyledText& text, const Place& place) {
    const LineMetrics line = lineMetrics(text);
    // Centres the ascent-plus-descent box in the area: a 30-high area with ascent 12 and descent 4
    // puts the baseline at top + 7 + 12 = top + 19.
    const double baseline =
        area.top() + (area.height() - line.ascent - line.descent) / 2 + line.ascent;
    double x = area.left();
    for (const StyledText::Run& run : text.runs()) {
        const QString piece = text.string().mid(run.start, run.length);
        place(piece, run.attributes, QPointF(x, baseline));
        // The same metrics as textWidth, so the runs end exactly where the measured width ends.
        x += fontEntry(run.attributes).metrics.horizontalAdvance(piece);
    }
}

} // namespace

void FontMetricsTextMeasurer::drawLine(QPainter& painter, const QRectF& area,
                                       const StyledText& text) {
    placeRuns(area, text,
              [&painter](const QString& piece, const TextAttributes& attributes, QPointF origin) {
                  painter.setFont(runFont(attributes));
                  painter.setPen(runColor(attributes));
                  painter.drawText(origin, piece);
              });
}

QRectF FontMetricsTextMeasurer::inkRect(const QRectF& area, const StyledText& text) {
    QRectF ink;
    placeRuns(area, text,
              [&ink](const QString& piece, const TextAttributes& attributes, QPointF origin) {
                  // boundingRect is relative to the baseline origin, so it is moved to each run's
                  // origin before the union, which starts from an empty rect.
                  ink |= metrics(attributes).boundingRect(piece).translated(origin);
              });
    return ink;
}

} // namespace quillo
