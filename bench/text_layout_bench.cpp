/*
 * Times the text-module layout of a fixed module of about 2,000 characters at width 375.
 * ClassAdvanceMeasurer gives each character a width by its class, so line breaking sees the same
 * widths on any machine without fonts. twoThousandCharacters builds the elements once, outside the
 * timed loop, so only layoutElements is measured.
 */
#include "BenchSupport.h"

#include "core/content/LMRModuleElementBreak.h"
#include "core/content/LMRModuleElementLink.h"
#include "core/content/LMRModuleElementText.h"
#include "core/player/TextModuleLayout.h"
#include "core/style/DeviceProfile.h"

#include <benchmark/benchmark.h>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// A fixed advance per character class, about what the lesson font gives at 16 points.
class ClassAdvanceMeasurer final : public TextMeasurer {
public:
    double textWidth(const StyledText& text) const override {
        double width = 0;
        for (const QChar c : text.string())
            width += advance(c);
        return width;
    }
    // Lines are 20 high, and empty text has height 0.
    double lineHeight(const StyledText& text) const override { return text.isEmpty() ? 0 : 20; }
    QSizeF inputViewSize() const override { return {90, 30}; }
    QSizeF selectionViewSize(const std::optional<StyledText>&) const override { return {18, 20}; }

private:
    // The checks run in order, so the first matching class wins. For example, "Swift" measures 10
    // + 4 × 8 = 42.
    static double advance(QChar c) {
        if (c.isSpace())
            return 4.5;
        if (c.isUpper())
            return 10;
        if (c.isDigit())
            return 8.5;
        if (c.isPunct())
            return 4;
        return 8;
    }
};

// A module of 2,000 characters: paragraphs of text runs with links between them and breaks
// after each paragraph.
LMRModuleElements twoThousandCharacters() {
    const QStringList words{
        u"A"_s,      u"constant"_s, u"keeps"_s,        u"its"_s,    u"value,"_s,  u"while"_s,
        u"a"_s,      u"variable"_s, u"may"_s,          u"change"_s, u"later."_s,  u"Swift"_s,
        u"infers"_s, u"the"_s,      u"type"_s,         u"from"_s,   u"literal"_s, u"42"_s,
        u"you"_s,    u"write."_s,   u"interpolation"_s};
    LMRModuleElements elements;
    qsizetype characters = 0;
    qsizetype word = 0;
    for (int run = 0; characters < 2000; ++run) {
        QString text;
        // Each run gains a space and the next word until it reaches 90 characters or the total
        // reaches 2,000. The last word added may overshoot either limit, and every run starts with
        // a space.
        while (text.size() < 90 && characters + text.size() < 2000)
            text += u' ' + words[word++ % words.size()];
        characters += text.size();
        // Runs 3, 7, 11 and so on become links.
        if (run % 4 == 3)
            elements.append(std::make_shared<LMRModuleElementLink>(
                StyledText(text), QUrl(u"https://example.org/guide"_s)));
        else
            elements.append(std::make_shared<LMRModuleElementText>(StyledText(text)));
        // A break follows runs 5, 11, 17 and so on.
        if (run % 6 == 5)
            elements.append(std::make_shared<LMRModuleElementBreak>());
    }
    return elements;
}

} // namespace

static void BM_TextLayout2000(benchmark::State& state) {
    const LMRModuleElements elements = twoThousandCharacters();
    const ClassAdvanceMeasurer measurer;
    const TextModuleLayout layout(measurer, 375, DeviceProfile::phone());
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.layoutElements(elements));
}
BENCHMARK(BM_TextLayout2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return quillo::bench::runBenchmarks(
        argc, argv, {{"text layout 2,000 chars / 2 ms", "BM_TextLayout2000", "", 2e6, 1.0}});
}
