#include "core/content/MarkupConverter.h"
#include "core/content/HtmlEntities.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace quillo;
using namespace Qt::StringLiterals;
using quillo::test::Piece;
using quillo::test::pieces;

namespace {

Color red() {
    return Color::rgb(1, 0, 0);
}
Color blue() {
    return Color::rgb(0, 0, 1);
}
TextAttributes plain() {
    return {Font::bookWithSize(16), Color::white(0)};
}
TextAttributes boldWhite() {
    return {Font::boldWithSize(16), Color::white(0)};
}
TextAttributes boldRed() {
    return {Font::boldWithSize(16), red()};
}
TextAttributes plainRed() {
    return {Font::bookWithSize(16), red()};
}
TextAttributes codeBlue() {
    return {Font::code(), blue()};
}

// "b" sets a font, "c" a colour, and "span" of class "x" both.
MarkupConverter converter() {
    MarkupConverter converter(plain());
    converter.setStyle(u"b"_s, {Font::boldWithSize(16), std::nullopt});
    converter.setStyle(u"c"_s, {std::nullopt, red()});
    converter.setStyle(u"span"_s, [](const MarkupConverter::TagAttributes& attributes) {
        return attributes.value(u"class") == u"x" ? codeBlue() : TextAttributes();
    });
    return converter;
}

QList<Piece> convert(const QString& markup) {
    return pieces(converter().convert(markup));
}

} // namespace

TEST(MarkupConverterTest, TextOutsideTagsPassesThroughInTheBaseStyle) {
    EXPECT_EQ(convert(u"line one\nline  two\t"_s),
              (QList<Piece>{{u"line one\nline  two\t"_s, plain()}}));
    EXPECT_TRUE(convert(QString()).isEmpty());
}

TEST(MarkupConverterTest, InnerTagsOverrideWhatTheySetAndInheritTheRest) {
    EXPECT_EQ(convert(u"x<b>y<c>z</c>y</b>w<c>r<b>s</b></c>"_s),
              (QList<Piece>{{u"x"_s, plain()},
                            {u"y"_s, boldWhite()},
                            {u"z"_s, boldRed()},
                            {u"y"_s, boldWhite()},
                            {u"w"_s, plain()},
                            {u"r"_s, plainRed()},
                            {u"s"_s, boldRed()}}));
    EXPECT_EQ(convert(u"<b><span class=\"x\">k</span></b>"_s),
              (QList<Piece>{{u"k"_s, codeBlue()}}));
}

TEST(MarkupConverterTest, BreaksGiveOneNewlineInTheCurrentStyle) {
    EXPECT_EQ(convert(u"<b>a<br>b<br/>c<br />d</br>e</b><BR>"_s),
              (QList<Piece>{{u"a\nb\nc\nde"_s, boldWhite()}, {u"\n"_s, plain()}}));
}

TEST(MarkupConverterTest, TagsWithoutAStyleAreDroppedAndTheirContentKept) {
    EXPECT_EQ(convert(u"<item for=\"1\">a<print/>b<x y='1'>c</x><!-- note -->d</item>"_s),
              (QList<Piece>{{u"abcd"_s, plain()}}));
    // Every run from "<" to the next ">" is a tag, even with blanks in it.
    EXPECT_EQ(convert(u"1 < 2 > 0"_s), (QList<Piece>{{u"1  0"_s, plain()}}));
    // A "<" that no ">" follows is text.
    EXPECT_EQ(convert(u"a <b c"_s), (QList<Piece>{{u"a <b c"_s, plain()}}));
}

TEST(MarkupConverterTest, UnbalancedTagsNeverReachOutsideTheirScope) {
    const QList<std::pair<QString, QList<Piece>>> cases{
        // A closing tag without its opening tag changes nothing.
        {u"a</b>b"_s, {{u"ab"_s, plain()}}},
        {u"<b>a</c>b</b>c</b>"_s, {{u"ab"_s, boldWhite()}, {u"c"_s, plain()}}},
        // An opening tag without its closing tag lasts to the end.
        {u"a<b>b"_s, {{u"a"_s, plain()}, {u"b"_s, boldWhite()}}},
        // Closing an outer tag closes what it encloses.
        {u"<b>a<c>b</b>c"_s, {{u"a"_s, boldWhite()}, {u"b"_s, boldRed()}, {u"c"_s, plain()}}},
        // A self-closing styled tag has no content to style.
        {u"<b/>a"_s, {{u"a"_s, plain()}}},
        // Tag names are not case-sensitive.
        {u"<B>a</B>b"_s, {{u"a"_s, boldWhite()}, {u"b"_s, plain()}}},
    };
    for (const auto& [markup, expected] : cases)
        EXPECT_EQ(convert(markup), expected) << markup.toStdString();
}

TEST(MarkupConverterTest, AttributeValuesAreReadInEitherQuote) {
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {u" class=\"x\""_s, u"x"_s},
        {u" class='x'"_s, u"x"_s},
        {u"  class = \"x y\"  "_s, u"x y"_s},
        {u" id=\"1\" class=\"x\" lang='en'"_s, u"x"_s},
        {u" title=\"a 'b'\" class='say \"hi\"'"_s, u"say \"hi\""_s},
        {u" class=\"y\" class=\"x\""_s, u"x"_s},
        {u" class=x"_s, u"x"_s},
        {u" CLASS=\"x\""_s, u"x"_s},
        {u" class"_s, QString()},
        {u" class=\"unterminated"_s, u"unterminated"_s},
        {u" data-class=\"x\" klass='x'"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        const auto found = MarkupConverter::TagAttributes(text).value(u"class");
        EXPECT_EQ(found.has_value(), value.has_value()) << text.toStdString();
        EXPECT_EQ(found.value_or(QStringView()).toString(), value.value_or(QString()))
            << text.toStdString();
    }
    EXPECT_EQ(convert(u"<span class='x'>k</span><span class=\"y\">p</span>"_s),
              (QList<Piece>{{u"k"_s, codeBlue()}, {u"p"_s, plain()}}));
}

TEST(MarkupConverterTest, CharacterReferencesAreDecodedAfterTheTags) {
    const QList<std::pair<QString, QString>> cases{
        {u"&quot;&amp;&lt;&gt;&nbsp;&apos;"_s, u"\"&<>\u00A0'"_s},
        {u"caf&eacute; &Eacute;&euro;&hearts;&thetasym;&OElig;&rsquo;"_s, u"café É€♥ϑŒ’"_s},
        {u"&#65;&#032;&#255;&#0000065;"_s, u"A ÿA"_s},
        // Beyond 255 only characters that have an HTML 4 name.
        {u"&#8212;&#8364;"_s, u"—€"_s},
        {u"&#8213;&#256;&#31;&#00000065;"_s, u"&#8213;&#256;&#31;&#00000065;"_s},
        // Not references this decoder knows.
        {u"&#x41;&bogus;&amp &AMP;&#;&;&"_s, u"&#x41;&bogus;&amp &AMP;&#;&;&"_s},
        // One pass: what a reference gives is not decoded again.
        {u"&amp;lt; &&amp;"_s, u"&lt; &&"_s},
        // Markup that a reference spells is text, not a tag.
        {u"&lt;b&gt;x&lt;/b&gt;"_s, u"<b>x</b>"_s},
    };
    for (const auto& [markup, text] : cases)
        EXPECT_EQ(convert(markup), (QList<Piece>{{text, plain()}})) << markup.toStdString();

    // A reference that a tag splits is still one; it takes the style of its "&".
    EXPECT_EQ(convert(u"<c>a&am</c>p;<b>&l</b>t;b"_s),
              (QList<Piece>{{u"a&"_s, plainRed()}, {u"<"_s, boldWhite()}, {u"b"_s, plain()}}));
}

TEST(HtmlEntitiesTest, AReferenceIsReadOnlyAtTheStartOfTheText) {
    const auto amp = HtmlEntities::referenceAt(u"&amp;rest");
    ASSERT_TRUE(amp);
    EXPECT_EQ(amp->character, QChar(u'&'));
    EXPECT_EQ(amp->length, 5);
    const auto number = HtmlEntities::referenceAt(u"&#8230;");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->character, QChar(0x2026));
    EXPECT_EQ(number->length, 7);
    EXPECT_FALSE(HtmlEntities::referenceAt(u"x&amp;"));
    EXPECT_FALSE(HtmlEntities::referenceAt(u"&amp"));
}
