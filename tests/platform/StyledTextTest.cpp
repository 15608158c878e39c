/*
 * Exercises the run list of styled text: appends with equal attributes merge into one run, range
 * edits split runs, and insert, replace, mid and replaceAll keep each piece's own attributes.
 * Positions past the end read as default attributes.
 */
#include "core/style/StyledText.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace quillo;

namespace {
const TextAttributes bold{Font::boldWithSize(16), Color::lessonViewColorForDefault()};
const TextAttributes plain{Font::bookWithSize(16), Color::lessonViewColorForDefault()};
} // namespace

TEST(StyledText, RunsStayContiguousAndMerged) {
    StyledText t(QStringLiteral("Hello "), plain);
    t.append(QStringLiteral("world"), bold);
    t.append(QStringLiteral("!"), bold);
    ASSERT_EQ(t.runs().size(), 2);
    // "world!" starts at 6 and spans 6 characters, so the two bold appends became one run.
    EXPECT_EQ(t.runs()[1], (StyledText::Run{6, 6, bold}));
    EXPECT_EQ(t.attributesAt(11), bold);
    // Index 12 is one past the last character and reads as default attributes.
    EXPECT_EQ(t.attributesAt(12), TextAttributes{});
}

TEST(StyledText, ReplaceInsertAndMidKeepEachPiecesStyle) {
    StyledText t(QStringLiteral("abcdef"), plain);
    t.setFont(Font::code(), 2, 2);
    EXPECT_EQ(t.runs().size(), 3);
    // setFont on 2..3 leaves three runs; mid(1, 3) covers "bcd", which crosses two of them.
    EXPECT_EQ(t.mid(1, 3).runs().size(), 2);

    t.insert(3, StyledText(QStringLiteral("XY")));
    EXPECT_EQ(t.string(), u"abcXYdef");
    EXPECT_EQ(t.attributesAt(3), TextAttributes{});
    EXPECT_EQ(t.attributesAt(5).font, Font::code());
    EXPECT_EQ(t.attributesAt(6).font, Font::bookWithSize(16));

    // A length of 100, and below an insert position of 99, are cut back to the end of the text.
    t.replace(0, 100, StyledText(QStringLiteral("z"), bold));
    EXPECT_EQ(t, StyledText(QStringLiteral("z"), bold));
    t.insert(99, StyledText(QStringLiteral("!")));
    EXPECT_EQ(t.string(), u"z!");
}

TEST(StyledText, ReplaceAllIsOnePassAndTakesTheReplacedStyle) {
    StyledText t(QStringLiteral("a &amp;"), plain);
    t.append(QStringLiteral("lt; b"), bold);
    t.replaceAll(u"&amp;", u"&");
    // "&amp;lt;" became "&lt;", which the same pass does not read again.
    EXPECT_EQ(t.string(), u"a &lt; b");
    // The "&" takes the plain style of the "&amp;" it replaced, while "lt;" keeps its bold.
    EXPECT_EQ(t.attributesAt(2), plain);
    EXPECT_EQ(t.attributesAt(3), bold);
    // An empty pattern changes nothing.
    t.replaceAll(u"", u"x");
    EXPECT_EQ(t.string(), u"a &lt; b");
}

TEST(StyledText, SettingAColourOverARangeSplitsRuns) {
    StyledText t(QStringLiteral("keyword"), plain);
    t.setColor(Color::lessonViewColorForKeyword(), 0, 3);
    ASSERT_EQ(t.runs().size(), 2);
    EXPECT_EQ(t.runs()[0].attributes.color, Color::lessonViewColorForKeyword());
    EXPECT_EQ(t.runs()[0].attributes.font, Font::bookWithSize(16));
    // Without a range the colour covers the whole text, and the runs merge back into one.
    t.setColor(Color::lessonViewColorForKeyword());
    EXPECT_EQ(t.runs().size(), 1);
}
