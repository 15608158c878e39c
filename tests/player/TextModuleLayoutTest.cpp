#include "core/player/TextModuleLayout.h"

#include "core/content/LMRModuleElementBreak.h"
#include "core/content/LMRModuleElementInputField.h"
#include "core/content/LMRModuleElementLink.h"
#include "core/content/LMRModuleElementOutput.h"
#include "core/content/LMRModuleElementPrint.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleElementText.h"
#include "support/TestEnvironment.h"

#include <algorithm>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// Code points that start a grapheme here: no combining marks (a surrogate pair is one code
// point).
qsizetype graphemes(const QString& text) {
    // toUcs4 joins a surrogate pair into one code point, so an emoji outside the BMP counts once,
    // and a combining accent after a letter adds nothing.
    const QList<uint> points = text.toUcs4();
    return std::count_if(points.begin(), points.end(),
                         [](uint point) { return !QChar::isMark(char32_t(point)); });
}

// Ten points per grapheme; a line is 1.25 times its largest font, 20 without a font. The gap
// is its text with 4 points of margin on each side, 20 high; the input field 30 high.
class GridMeasurer final : public TextMeasurer {
public:
    // "Hi" measures 20 and "aaaa bbbb cccc" measures 140.
    double textWidth(const StyledText& text) const override {
        return 10.0 * double(graphemes(text.string()));
    }
    double lineHeight(const StyledText& text) const override {
        // An empty text takes no height.
        if (text.isEmpty())
            return 0;
        // Without a larger font a line is 1.25 × 16 = 20; a 24-point run makes it 30, the two
        // heights seen in the frames below.
        double size = 16;
        for (const StyledText::Run& run : text.runs()) {
            if (run.attributes.font)
                size = std::max(size, run.attributes.font->pointSize());
        }
        return 1.25 * size;
    }
    // Only the 30 height shows in the frames below; there the field is placed 100 wide.
    QSizeF inputViewSize() const override { return {80, 30}; }
    // An empty gap measures "?" as 8 + 10 = 18 wide, below the 48 × 24 the frames show as its
    // least size; "count + 10" gives 8 + 100 = 108, the width in the chosen-text case.
    QSizeF selectionViewSize(const std::optional<StyledText>& selectedText) const override {
        return {8 + textWidth(selectedText.value_or(StyledText(u"?"_s))), 20};
    }
};

std::shared_ptr<LMRModuleElement> text(const QString& string, const TextAttributes& style = {}) {
    return std::make_shared<LMRModuleElementText>(StyledText(string, style));
}
std::shared_ptr<LMRModuleElement> link(const QString& string, std::optional<QUrl> url) {
    return std::make_shared<LMRModuleElementLink>(StyledText(string), std::move(url));
}
std::shared_ptr<LMRModuleElement> lineBreak() {
    return std::make_shared<LMRModuleElementBreak>();
}
std::shared_ptr<LMRModuleElement> input() {
    return std::make_shared<LMRModuleElementInputField>();
}
std::shared_ptr<LMRModuleElement> gap() {
    return std::make_shared<LMRModuleElementSelection>(
        QList<LMRModuleElementSelectionOption>{{StyledText(u"1"_s), 1, true}});
}

QString frameText(const QRectF& frame) {
    // QString::arg prints whole doubles without a fraction, so frames read like "@14,7 20x20".
    return u"@%1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

// "text@x,y wxh" per label, with the interactive view as "gap@..." or "input@..." in its place in
// reading order.
QStringList placed(const TextModuleLayoutResult& result) {
    QStringList described;
    for (const TextModuleLabel& label : result.labels)
        described << label.text.string() + frameText(label.frame);
    if (const auto& view = result.interactiveView) {
        // labelsBefore counts the labels ahead of the view, so inserting there puts it in reading
        // order; with no view the list holds labels only.
        described.insert(view->labelsBefore,
                         (view->kind == InteractiveViewKind::input ? u"input"_s : u"gap"_s) +
                             frameText(view->frame));
    }
    return described;
}

// A phone module 200 points wide: lines run from 14 to 186, 17 graphemes.
constexpr double width = 200;

} // namespace

// layout() builds a new TextModuleLayout per call around the one measurer, with the phone profile
// and the 200-point width unless told otherwise.
class TextModuleLayoutTest : public test::IsolatedTest {
protected:
    TextModuleLayoutResult layout(const LMRModuleElements& elements,
                                  const std::optional<StyledText>& selected = std::nullopt,
                                  double viewWidth = width,
                                  const DeviceProfile& profile = DeviceProfile::phone()) const {
        return TextModuleLayout(measurer, viewWidth, profile).layoutElements(elements, selected);
    }

    GridMeasurer measurer;
};

TEST_F(TextModuleLayoutTest, TextFlowsIntoLinesOfLabels) {
    const struct {
        const char* name;
        LMRModuleElements elements;
        QStringList placed;
        double height;
    } cases[] = {
        {"no elements", {}, {}, 7},
        {"one short text", {text(u"Hi"_s)}, {u"Hi@14,7 20x20"_s}, 34},
        {"a wrapped text loses one leading space on its new line",
         {text(u"aaaa bbbb cccc dddd"_s)},
         {u"aaaa bbbb cccc@14,7 140x20"_s, u"dddd@14,35 40x20"_s},
         62},
        {"pieces follow on without added spacing",
         {text(u"a"_s), std::make_shared<LMRModuleElementPrint>(),
          std::make_shared<LMRModuleElementOutput>(
              QList<LMRModuleElementOutputOption>{{StyledText(u"out"_s), 0}}),
          text(u"b"_s)},
         {u"a@14,7 10x20"_s, u"b@24,7 10x20"_s},
         34},
        {"a break starts a line and the text after it keeps its space; a first break and a "
         "second break in a row change nothing",
         {lineBreak(), text(u"ab"_s), lineBreak(), lineBreak(), text(u" cd"_s)},
         {u"ab@14,7 20x20"_s, u" cd@14,35 30x20"_s},
         62},
        {"a word longer than a line is cut between graphemes over several lines",
         {text(u"abcdefghijklmnopqrstuvwxyz0123456789 next"_s)},
         {u"abcdefghijklmnopq@14,7 170x20"_s, u"rstuvwxyz01234567@14,35 170x20"_s,
          u"89 next@14,63 70x20"_s},
         90},
        {"a text that does not fit after another goes whole to the next line",
         {text(u"aaaaaaaaaaaa"_s), text(u"bbbbbbbb"_s)},
         {u"aaaaaaaaaaaa@14,7 120x20"_s, u"bbbbbbbb@14,35 80x20"_s},
         62},
        {"after an empty text the next one is cut at the end of the line",
         {text(u"aaaaaaaaaaaa"_s), text(QString()), text(u"bbbbbbbb"_s)},
         {u"aaaaaaaaaaaa@14,7 120x20"_s, u"bbbbb@134,7 50x20"_s, u"bbb@14,35 30x20"_s},
         62},
        {"a label after a taller one on its line takes its height and its centre",
         {text(u"Big"_s, {Font::bookWithSize(24), std::nullopt}), text(u" small"_s), text(u" x"_s)},
         {u"Big@14,7 30x30"_s, u" small@44,7 60x30"_s, u" x@104,7 20x30"_s},
         44},
        {"a taller label later on a line is centred on the line's first one, and so is the "
         "label after it",
         {text(u"a"_s), text(u"Big"_s, {Font::bookWithSize(24), std::nullopt}), text(u"b"_s)},
         {u"a@14,7 10x20"_s, u"Big@24,2 30x30"_s, u"b@54,2 10x30"_s},
         39},
    };
    // On the phone a line is 20 high and lines sit 28 apart (7, 35, 63), so one line gives 7 + 20
    // + 7 = 34 and two give 35 + 20 + 7 = 62. Lines hold 17 graphemes, so after "aaaa bbbb cccc"
    // (14) "dddd" wraps. After an empty text five of the eight b's fill the line to 184. Beside
    // "Big" (30 high) the line is 7 + 30 + 7 = 44; placed later, "Big" centres on "a"'s centre 17,
    // so its top is 2 and the module 2 + 30 + 7 = 39.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextModuleLayoutResult result = layout(c.elements);
        EXPECT_EQ(placed(result), c.placed);
        EXPECT_EQ(result.height, c.height);
    }
}

TEST_F(TextModuleLayoutTest, TheInteractiveViewSitsInTheLineAndCentresItsNeighbours) {
    const struct {
        const char* name;
        LMRModuleElements elements;
        std::optional<StyledText> selected;
        QStringList placed;
        double height;
    } cases[] = {
        {"an input field is 100 wide and leaves room for the run button",
         {text(u"Name: "_s), input(), text(u" ok"_s)},
         std::nullopt,
         {u"Name: @14,12 60x20"_s, u"input@74,7 100x30"_s, u"ok@14,45 20x20"_s},
         90},
        {"an empty gap is at least 48 wide and 24 high; a line starting with it starts at 14",
         {gap(), text(u" + 1"_s)},
         std::nullopt,
         {u"gap@14,14 48x24"_s, u" + 1@62,16 40x20"_s},
         45},
        {"every label after a gap on its line is centred on it, not only the first",
         {gap(), text(u" lives = "_s), text(u"3"_s), lineBreak(), text(u"next"_s)},
         std::nullopt,
         {u"gap@14,14 48x24"_s, u" lives = @62,16 90x20"_s, u"3@152,16 10x20"_s,
          u"next@14,46 40x20"_s},
         73},
        {"so is every label before and after a gap inside a line",
         {text(u"let "_s), text(u"x"_s), gap(), text(u" = "_s), text(u"3"_s)},
         std::nullopt,
         {u"let @14,9 40x20"_s, u"x@54,9 10x20"_s, u"gap@64,7 48x24"_s, u" = @112,9 30x20"_s,
          u"3@142,9 10x20"_s},
         38},
        {"so is every label after an input field",
         {input(), text(u" = "_s), text(u"1"_s)},
         std::nullopt,
         {u"input@14,14 100x30"_s, u" = @114,19 30x20"_s, u"1@144,19 10x20"_s},
         69},
        {"a gap that does not fit at the end of a line opens the next one",
         {text(u"aaaaaaaaaaaaaaa"_s), gap(), text(u" after"_s)},
         std::nullopt,
         {u"aaaaaaaaaaaaaaa@14,7 150x20"_s, u"gap@14,35 48x24"_s, u" after@62,37 60x20"_s},
         66},
        {"a chosen text widens the gap and the rest of the line flows on",
         {text(u"x = "_s), gap(), text(u" +1"_s)},
         StyledText(u"count + 10"_s),
         {u"x = @14,9 40x20"_s, u"gap@54,7 108x24"_s, u"+1@14,39 20x20"_s},
         66},
        {"two gaps make one, at the second place; the first place stays empty",
         {gap(), text(u"is"_s), gap()},
         std::nullopt,
         {u"is@62,16 20x20"_s, u"gap@82,14 48x24"_s},
         45},
        {"one grapheme that no longer fits after the gap goes to the next line",
         {text(u"aaaaaaaaaaaa"_s), gap(), text(QString()), text(u")"_s)},
         std::nullopt,
         {u"aaaaaaaaaaaa@14,9 120x20"_s, u"gap@134,7 48x24"_s, u")@14,39 10x20"_s},
         66},
    };
    // Labels centre on the tallest piece: beside a 24-high gap at 7 a 20-high label sits at 9,
    // beside a gap at 14 at 16, and beside a 30-high field at 14 at 19. With a chosen text the gap
    // ends at 54 + 108 = 162; " +1" would end at 192, past 186, so "+1" opens the next line at 7 +
    // 24 + 8 = 39 without its space. After twelve a's the gap ends at 182, so even ")" no longer
    // fits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextModuleLayoutResult result = layout(c.elements, c.selected);
        // In the two-gap case "is" starts at 62 = 14 + 48: the first gap's room stays empty and
        // the view is placed once, after it.
        EXPECT_EQ(placed(result), c.placed);
        EXPECT_EQ(result.height, c.height);
    }

    // The first interactive element decides the kind.
    const auto mixed = layout({input(), gap()});
    ASSERT_TRUE(mixed.interactiveView);
    EXPECT_EQ(mixed.interactiveView->kind, InteractiveViewKind::input);
}

TEST_F(TextModuleLayoutTest, LinkPiecesAllOpenTheLinksAddress) {
    const QUrl guide(u"https://example.org/guide"_s);
    // The second link's piece wraps by itself and loses its leading space.
    const auto result =
        layout({link(u"read the whole guide online now"_s, guide), link(u" here"_s, std::nullopt)});
    // "read the whole guide" would be 20 graphemes, so the first link wraps after "whole"; " here"
    // would end past 186 after the second line's 160 points.
    EXPECT_EQ(placed(result),
              (QStringList{u"read the whole@14,7 140x20"_s, u"guide online now@14,35 160x20"_s,
                           u"here@14,63 40x20"_s}));
    // Both pieces of the first link keep its address; the second link's piece is still a link,
    // with no address.
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_TRUE(result.labels[i].isLink);
        EXPECT_EQ(result.labels[i].url, guide);
    }
    EXPECT_TRUE(result.labels[2].isLink);
    EXPECT_EQ(result.labels[2].url, std::nullopt);
}

TEST_F(TextModuleLayoutTest, WordsAreCutOnlyBetweenGraphemes) {
    // Twenty graphemes: letters with a combining accent and characters outside the BMP.
    QString word;
    // Each pass adds two graphemes in four UTF-16 units: an accented e and one emoji as a
    // surrogate pair.
    for (int i = 0; i < 10; ++i)
        word += u"e\u0301"_s + QString::fromUcs4(U"\U0001F600", 1);
    const auto result = layout({text(word)});

    QString joined;
    for (const TextModuleLabel& label : result.labels) {
        const QString& piece = label.text.string();
        SCOPED_TRACE(piece.toStdString());
        // No piece starts with a combining mark or a low surrogate, or ends on a high surrogate.
        EXPECT_FALSE(piece.front().isMark());
        EXPECT_FALSE(piece.front().isLowSurrogate());
        EXPECT_FALSE(piece.back().isHighSurrogate());
        // None runs past the line's end at 186.
        EXPECT_LE(label.frame.right(), width - 14);
        joined += piece;
    }
    // Joined, the pieces give the word back unit for unit: 17 graphemes on the first line and 3 on
    // the second.
    EXPECT_EQ(joined, word);
    EXPECT_EQ(result.labels.size(), 2);
}

TEST_F(TextModuleLayoutTest, ALineStartTakesAGraphemeThatIsWiderThanTheLine) {
    // Lines of 2 points: no grapheme fits anywhere, and the pass still ends.
    const auto result = layout({text(u"ab"_s), text(u"c d"_s)}, std::nullopt, 30);
    EXPECT_EQ(placed(result), (QStringList{u"a@14,7 10x20"_s, u"b@14,35 10x20"_s,
                                           u"c@14,63 10x20"_s, u"d@14,91 10x20"_s}));
}

TEST_F(TextModuleLayoutTest, TabletsHaveWiderMargins) {
    const DeviceProfile tablet = DeviceProfile::tablet();
    // The tablet's margins read 18: an empty module is 18 high, and text and gap both start at
    // 18,18, where the phone puts a line-starting gap at 14,14 and text at 14,7.
    EXPECT_EQ(layout({}, std::nullopt, 600, tablet).height, 18);
    EXPECT_EQ(placed(layout({text(u"Hi"_s)}, std::nullopt, 600, tablet)),
              QStringList{u"Hi@18,18 20x20"_s});
    EXPECT_EQ(placed(layout({gap()}, std::nullopt, 600, tablet)),
              QStringList{u"gap@18,18 48x24"_s});
}
