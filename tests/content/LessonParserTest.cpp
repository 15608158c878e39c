/*
 * Checks how LMRLessonParser turns a lesson HTML file into modules and inline elements: which
 * top-level tags make modules, how text, styles and special characters become styled text, how
 * selections, orderings, outputs and web views are built, and what is logged. The fixture points
 * the bundle root either at the parser fixtures or at a bundle of the test's own, into which
 * parseBody writes one lesson of course 900. Helpers cast elements to their kinds and reduce them
 * to plain texts, so most checks compare short string lists. The last tests cover the
 * StyledTextHelpers functions used on that text.
 */
#include "core/content/LMRLesson.h"
#include "core/content/LMRLessonParser.h"
#include "core/content/LMRModuleCode.h"
#include "core/content/LMRModuleElementBreak.h"
#include "core/content/LMRModuleElementInputField.h"
#include "core/content/LMRModuleElementLink.h"
#include "core/content/LMRModuleElementOutput.h"
#include "core/content/LMRModuleElementPrint.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleElementText.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleOrdering.h"
#include "core/content/LMRModuleText.h"
#include "core/content/LMRModuleWebView.h"
#include "core/content/LMRTutorial.h"
#include "core/content/StyledTextHelpers.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Bundle.h"
#include "core/platform/RandomSource.h"
#include "core/style/DeviceProfile.h"
#include "support/Printers.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

using namespace quillo;
using namespace Qt::StringLiterals;
using quillo::test::Piece;
using quillo::test::pieces;

namespace {

// Returns nullptr both for an empty pointer and for another kind, so one call serves as a type
// test and as a cast.
template <typename T, typename P> const T* as(const std::shared_ptr<P>& pointer) {
    return dynamic_cast<const T*>(pointer.get());
}

// The last element as a T; nullptr when there is none or it is of another kind.
template <typename T> const T* lastAs(const LMRModuleElements& elements) {
    return elements.isEmpty() ? nullptr : as<T>(elements.last());
}

// The lesson styles on the default phone.
Color defaultColor() {
    return Color::lessonViewColorForDefault();
}
// Plain text on the default phone is the book font at 16 in the default colour; bold and code
// below differ only in font.
TextAttributes base() {
    return {Font::bookWithSize(16), defaultColor()};
}
TextAttributes bold() {
    return {Font::boldWithSize(16), defaultColor()};
}
TextAttributes code() {
    return {Font::code(), defaultColor()};
}

// The block every web page is expected to get at the start of its head.
const QString webViewStyle =
    QStringLiteral("<style>html,body { margin:0; padding: 0; font-size: 16px} </style>");

// Breadcrumb lines that contain the text, used to count log lines.
QStringList linesContaining(const QString& text) {
    return BreadcrumbLog::shared().recentLines().filter(text);
}

} // namespace

// Lessons of course 900: fixture files, or a one-off file written into a bundle of the test's
// own that holds the given body.
class LessonParserTest : public test::IsolatedTest {
protected:
    // The lesson has an empty JSON body; the parser finds its file only through the course set
    // here and the file name.
    std::shared_ptr<LMRLesson> lesson(const QString& fileName) {
        auto lesson = std::make_shared<LMRLesson>(QJsonObject{});
        lesson->setTutorial(m_course);
        lesson->setLessonFileName(fileName);
        return lesson;
    }

    // The root must be set before each parse because parseBody moves it to the test's own bundle.
    LMRModules parseFixture(const QString& fileName) {
        Bundle::setRoot(test::fixturePath(QStringLiteral("parser")));
        return LMRLessonParser::modulesForLesson(*lesson(fileName));
    }

    // Truncates and rewrites 900-1-0.html under the test's root with the body wrapped in html and
    // body, then points the bundle there and parses that lesson.
    LMRModules parseBody(const QString& body) {
        const QString folder = root() + QStringLiteral("/bundle/tutorials/900/lessons");
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/900-1-0.html"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("<html><body>%1</body></html>").arg(body).toUtf8());
        file.close();
        Bundle::setRoot(root() + QStringLiteral("/bundle"));
        return LMRLessonParser::modulesForLesson(*lesson(QStringLiteral("900-1-0")));
    }

    // The inline elements of the only module of the body.
    LMRModuleElements elementsOf(const QString& body) {
        // When there is not exactly one module the expectation fails; with none an empty list is
        // returned so the caller's checks fail instead of crashing.
        const LMRModules modules = parseBody(body);
        EXPECT_EQ(modules.size(), 1);
        return modules.isEmpty() ? LMRModuleElements() : modules.first()->elements();
    }

    // The plain texts of the text elements; other kinds show as their class name.
    static QStringList texts(const LMRModuleElements& elements) {
        QStringList result;
        for (const auto& element : elements) {
            // The part of a description before its colon is the class name.
            if (const auto* text = as<LMRModuleElementText>(element))
                result << text->attributedString().string();
            else
                result << element->description().section(u':', 0, 0);
        }
        return result;
    }

private:
    // Course 900, shared by every lesson this fixture makes.
    std::shared_ptr<LMRTutorial> m_course =
        std::make_shared<LMRTutorial>(QJsonObject{{QStringLiteral("id"), 900}});
};

// Whole files

TEST_F(LessonParserTest, AFullLessonGivesOneModuleOfEachKindInFileOrder) {
    // A seeded source makes the exercise modules' shuffles the same on every run.
    RandomSource::setCurrent(std::make_shared<SeededRandomSource>(7));
    // The 900-0-0 fixture holds nine top-level elements, checked below by kind or visibility in
    // file order.
    const LMRModules modules = parseFixture(QStringLiteral("900-0-0"));
    ASSERT_EQ(modules.size(), 9);
    EXPECT_TRUE(as<LMRModuleText>(modules[0]));
    EXPECT_TRUE(as<LMRModuleCode>(modules[1]));
    EXPECT_EQ(modules[2]->visibility(), LMRModuleVisibilityCorrect);
    EXPECT_EQ(modules[3]->visibility(), LMRModuleVisibilityWrong);
    EXPECT_TRUE(as<LMRModuleMultipleChoice>(modules[4]));
    EXPECT_TRUE(as<LMRModuleOrdering>(modules[5]));
    EXPECT_TRUE(as<LMRModuleCode>(modules[6]));
    EXPECT_TRUE(as<LMRModuleCode>(modules[7]));
    EXPECT_TRUE(as<LMRModuleWebView>(modules[8]));

    // The newline inside the paragraph's text is removed, not turned into a space.
    EXPECT_EQ(texts(modules[0]->elements()),
              (QStringList{u"A "_s, u"variable"_s, u" keeps a value under a name. Use "_s, u"var"_s,
                           u" when the valuechanges, and read the "_s, u"LMRModuleElementLink"_s,
                           u"."_s}));
    EXPECT_EQ(texts(modules[1]->elements()),
              (QStringList{u"var"_s, u" score = "_s, u"10"_s, u"LMRModuleElementBreak"_s,
                           u"print(score)"_s}));
    EXPECT_EQ(
        texts(modules[7]->elements()),
        (QStringList{u"let name = "_s, u"LMRModuleElementInputField"_s, u"LMRModuleElementBreak"_s,
                     u"print(\"Hello, \\(name)!\")"_s, u"LMRModuleElementOutput"_s}));
    // The output is the last element of the eighth module, and the input Ada takes the place of
    // its print marker.
    const auto* output = lastAs<LMRModuleElementOutput>(modules[7]->elements());
    ASSERT_TRUE(output);
    EXPECT_EQ(output->getOutputForUserInput(u"Ada"_s)->string(), u"Hello, Ada!");
}

// A missing file gives no modules and one not-found line, but still the one timing line, so timing
// is logged whether or not parsing succeeds.
TEST_F(LessonParserTest, AMissingFileGivesNoModulesAndStillWritesTheTimingLine) {
    EXPECT_TRUE(parseFixture(QStringLiteral("900-9-9")).isEmpty());
    EXPECT_EQ(linesContaining(u"Finished parsing file: [900-9-9.html]"_s).size(), 1);
    EXPECT_EQ(linesContaining(u"Lesson file not found: [900-9-9.html]"_s).size(), 1);
}

// Without a course the lesson file cannot be found, so nothing is parsed, yet the timing line
// still names the file.
TEST_F(LessonParserTest, ALessonOutsideAnyCourseGivesNoModules) {
    LMRLesson orphan{QJsonObject{}};
    orphan.setLessonFileName(u"900-0-0"_s);
    Bundle::setRoot(test::fixturePath(QStringLiteral("parser")));
    EXPECT_TRUE(LMRLessonParser::modulesForLesson(orphan).isEmpty());
    EXPECT_EQ(linesContaining(u"Finished parsing file: [900-0-0.html]"_s).size(), 1);
}

TEST_F(LessonParserTest, FilesWithoutModulesGiveAnEmptyList) {
    // An empty file cannot be read at all; the other has a body without elements.
    EXPECT_TRUE(parseFixture(QStringLiteral("900-0-2")).isEmpty());
    EXPECT_EQ(linesContaining(u"Lesson file could not be read: [900-0-2.html]"_s).size(), 1);
    EXPECT_TRUE(parseFixture(QStringLiteral("900-0-3")).isEmpty());
    // Blank text, a lone comment and control bytes each parse to a body with no modules.
    for (const QString& body : {u"   "_s, u"<!-- nothing -->"_s, u"\x01\x02\xff garbage"_s})
        EXPECT_TRUE(parseBody(body).isEmpty()) << body.toStdString();
}

// The timing line has a fixed prefix naming the operation with a line tag, then the file name and
// the elapsed seconds to five decimals. parseTutorialID writes its own prefix and builds the file
// name from course, chapter and lesson, so 900, 4, 4 names 900-4-4.html.
TEST_F(LessonParserTest, TheTimingLineNamesTheOperationAndTheFile) {
    parseFixture(QStringLiteral("900-0-1"));
    const QRegularExpression lessonLine(QStringLiteral(
        R"(^\+\[LMRLessonParser modulesForLesson:\] \[Line 46\] Finished parsing file: )"
        R"(\[900-0-1\.html\] \d+\.\d{5} sec\.$)"));
    EXPECT_EQ(BreadcrumbLog::shared().recentLines().filter(lessonLine).size(), 1);

    // Course 900, chapter 0, lesson 1 is the same file as the one parsed by name above.
    const LMRModules modules = LMRLessonParser::parseTutorialID(900, 0, 1);
    ASSERT_EQ(modules.size(), 1);
    EXPECT_EQ(texts(modules.first()->elements()), QStringList{u"Second lesson."_s});
    const QRegularExpression numberedLine(QStringLiteral(
        R"(^\+\[LMRLessonParser parseTutorialID:chapterIndex:lessonIndex:\] \[Line 57\] )"
        R"(Finished parsing file: \[900-0-1\.html\] \d+\.\d{5} sec\.$)"));
    EXPECT_EQ(BreadcrumbLog::shared().recentLines().filter(numberedLine).size(), 1);

    EXPECT_TRUE(LMRLessonParser::parseTutorialID(900, 4, 4).isEmpty());
    EXPECT_EQ(linesContaining(u"[Line 57] Finished parsing file: [900-4-4.html]"_s).size(), 1);
}

// Top-level elements

TEST_F(LessonParserTest, VisibilityComesFromTheFileExceptForExercises) {
    // Only the exact lowercase values wrong and correct are used; any other value, or no
    // attribute, means always visible. Ordering and selection exercises stay always visible
    // whatever the attribute says.
    struct Case {
        QString element;
        LMRModuleVisibility visibility;
    };
    const QList<Case> cases{
        {u"<p visible-if=\"wrong\">x</p>"_s, LMRModuleVisibilityWrong},
        {u"<p visible-if=\"correct\">x</p>"_s, LMRModuleVisibilityCorrect},
        {u"<p visible-if=\"Correct\">x</p>"_s, LMRModuleVisibilityAlways},
        {u"<p>x</p>"_s, LMRModuleVisibilityAlways},
        {u"<code visible-if=\"wrong\">x</code>"_s, LMRModuleVisibilityWrong},
        {u"<webview visible-if=\"correct\">x</webview>"_s, LMRModuleVisibilityCorrect},
        {u"<ordering visible-if=\"wrong\"><item>a</item><item>b</item></ordering>"_s,
         LMRModuleVisibilityAlways},
        {u"<selection visible-if=\"correct\"><o>a</o></selection>"_s, LMRModuleVisibilityAlways},
    };
    for (const Case& c : cases) {
        const LMRModules modules = parseBody(c.element);
        ASSERT_EQ(modules.size(), 1) << c.element.toStdString();
        EXPECT_EQ(modules.first()->visibility(), c.visibility) << c.element.toStdString();
    }
}

// Only known top-level tags make modules; loose text, unknown tags and a div are skipped whole,
// the p inside the div included.
TEST_F(LessonParserTest, OtherTopLevelElementsAndLooseTextAreSkipped) {
    const LMRModules modules =
        parseBody(u"loose <aside>a</aside><p>one</p> text <div><p>inner</p></div><p>two</p>"_s);
    ASSERT_EQ(modules.size(), 2);
    EXPECT_EQ(texts(modules[0]->elements()), QStringList{u"one"_s});
    EXPECT_EQ(texts(modules[1]->elements()), QStringList{u"two"_s});
}

// Inline elements

TEST_F(LessonParserTest, SpecialCharactersOfATextNodeShowThemselvesInTheBaseStyle) {
    // The HTML parser decodes each reference once, and the lesson parser then replaces &lt;, &gt;
    // and &amp; once more. So a doubled &amp;lt; shows as <, while &amp;eacute; stays as the
    // literal &eacute;.
    const QList<std::pair<QString, QString>> cases{
        {u"if a &lt; b &amp;&amp; c &gt; d"_s, u"if a < b && c > d"_s},
        {u"&lt;strong&gt;not bold&lt;/strong&gt;"_s, u"<strong>not bold</strong>"_s},
        // Text that still reads as a reference after the HTML parser is shown decoded.
        {u"x &amp;lt; y &amp;amp; z"_s, u"x < y & z"_s},
        // Other references in the text stay as written.
        {u"&amp;eacute; &amp;#65;"_s, u"&eacute; &#65;"_s},
        {u"caf&eacute; &quot;&#65;&quot; &nbsp;"_s, u"café \"A\" \u00A0"_s},
    };
    for (const auto& [source, shown] : cases) {
        // The whole source must come out as one text element in one base-style run.
        const LMRModuleElements elements = elementsOf(u"<p>"_s + source + u"</p>"_s);
        ASSERT_EQ(elements.size(), 1) << source.toStdString();
        const auto* text = as<LMRModuleElementText>(elements.first());
        ASSERT_TRUE(text);
        EXPECT_EQ(pieces(text->attributedString()), (QList<Piece>{{shown, base()}}))
            << source.toStdString();
    }
}

TEST_F(LessonParserTest, TextBeyondAsciiSurvivesStyledMarkup) {
    // Styled children go through the node's markup: characters outside ASCII must come back as
    // themselves, not as character references.
    const LMRModuleElements elements =
        elementsOf(u"<p>Caf\u00E9 <strong>\u00FCber \u2713 \U0001F600</strong></p>"_s);
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(as<LMRModuleElementText>(elements[1])->attributedString().string(),
              u"\u00FCber \u2713 \U0001F600"_s);
    // Option text is also built from the node's markup, so the same characters must survive there.
    const LMRModules modules = parseBody(
        u"<selection><option correct=\"true\">na\u00EFve \u00B7 caf\u00E9</option></selection>"_s);
    ASSERT_EQ(modules.size(), 1);
    const auto* choice = dynamic_cast<const LMRModuleMultipleChoice*>(modules.first().get());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->options().first().attributedString().string(),
              u"na\u00EFve \u00B7 caf\u00E9"_s);
}

// A text node whose first character is punctuation is added to the text element before it, so the
// bold "hello" and the plain "! now" share one element.
TEST_F(LessonParserTest, PunctuationJoinsTheTextBeforeIt) {
    const LMRModuleElements elements = elementsOf(u"<p>Say <strong>hello</strong>! now</p>"_s);
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(pieces(as<LMRModuleElementText>(elements[0])->attributedString()),
              (QList<Piece>{{u"Say "_s, base()}}));
    EXPECT_EQ(pieces(as<LMRModuleElementText>(elements[1])->attributedString()),
              (QList<Piece>{{u"hello"_s, bold()}, {u"! now"_s, base()}}));

    // In the first case "!" joins b, then the em "?" joins that same element, and so does ";c".
    // Comments and unknown tags give nothing, so a, ":b" and "." end up together. After a break,
    // link or input there is no text element to join, and a leading ". first" has nothing before
    // it.
    const QList<std::pair<QString, QStringList>> cases{
        // Runs join in turn; the joined element is the one the next joins.
        {u"a<strong>b</strong>!<em>?</em>;c"_s, {u"a"_s, u"b!?;c"_s}},
        {u"a<strong>b</strong>,<em>c</em>"_s, {u"a"_s, u"b,"_s, u"c"_s}},
        // Only the first character counts.
        {u"a<strong>b</strong> ."_s, {u"a"_s, u"b"_s, u" ."_s}},
        // Children that give nothing do not separate.
        {u"a<aside>lost</aside>:b<!-- c -->."_s, {u"a:b."_s}},
        {u"a<br/>. b"_s, {u"a"_s, u"LMRModuleElementBreak"_s, u". b"_s}},
        {u"<a href=\"https://x.org\">x</a>. b"_s, {u"LMRModuleElementLink"_s, u". b"_s}},
        {u"<input/>. b"_s, {u"LMRModuleElementInputField"_s, u". b"_s}},
        {u". first"_s, {u". first"_s}},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(texts(elementsOf(u"<p>"_s + body + u"</p>"_s)), expected) << body.toStdString();
}

// Text nodes of only white space still make elements: newlines are removed, which leaves an empty
// text, while the spaces of indentation are kept.
TEST_F(LessonParserTest, BlankTextNodesStayAsTextElements) {
    EXPECT_EQ(texts(elementsOf(u"<p>\n\n</p>"_s)), QStringList{QString()});
    EXPECT_EQ(texts(elementsOf(u"<p>\n    <strong>x</strong>\n</p>"_s)),
              (QStringList{u"    "_s, u"x"_s, QString()}));
}

// Inside code, strong and em give the code font rather than bold or italic, so "let x = " is one
// run. A keyword span adds its colour and keeps the code font, and the escaped < and > are
// decoded.
TEST_F(LessonParserTest, CodeModulesSetTheCodeFontAndKeepSyntaxColours) {
    const LMRModuleElements elements = elementsOf(
        u"<code><strong>let</strong> <em>x</em> = <span class=\"keyword\">nil</span> &lt;&gt;</code>"_s);
    StyledText all;
    for (const auto& element : elements) {
        ASSERT_TRUE(as<LMRModuleElementText>(element));
        all.append(as<LMRModuleElementText>(element)->attributedString());
    }
    EXPECT_EQ(pieces(all),
              (QList<Piece>{{u"let x = "_s, code()},
                            {u"nil"_s, {Font::code(), Color::colorWithHexString(u"7B59C0")}},
                            {u" <>"_s, code()}}));
}

// Every listed span class must give the code font and its own colour. A br follows each span, so
// text elements sit at even indexes and breaks at odd ones.
TEST_F(LessonParserTest, SpanClassesGiveTheCodeFontAndTheirColour) {
    const QList<std::pair<QString, QString>> classes{
        {u"keyword"_s, u"#7B59C0"_s},       {u"string"_s, u"#EB3B50"_s},
        {u"built_in"_s, u"#F29713"_s},      {u"number"_s, u"#1B88FF"_s},
        {u"comment"_s, u"#BEBDBD"_s},       {u"literal"_s, u"#EA54D4"_s},
        {u"type"_s, u"#F29713"_s},          {u"function"_s, u"#1FB949"_s},
        {u"subst"_s, u"#1FB949"_s},         {u"selector-tag"_s, u"#7B59C0"_s},
        {u"regexp"_s, u"#1FB949"_s},        {u"symbol"_s, u"#EB3B50"_s},
        {u"class"_s, u"#1FB949"_s},         {u"title"_s, u"#1B88FF"_s},
        {u"params"_s, u"#F29713"_s},        {u"doctag"_s, u"#EB3B50"_s},
        {u"meta"_s, u"#F29713"_s},          {u"meta-keyword"_s, u"#1FB949"_s},
        {u"meta-string"_s, u"#1FB949"_s},   {u"section"_s, u"#1B88FF"_s},
        {u"tag"_s, u"#695D69"_s},           {u"name"_s, u"#EB3B50"_s},
        {u"builtin-name"_s, u"#1FB949"_s},  {u"attr"_s, u"#1FB949"_s},
        {u"attribute"_s, u"#1FB949"_s},     {u"variable"_s, u"#1FB949"_s},
        {u"selector-id"_s, u"#1FB949"_s},   {u"selector-class"_s, u"#1FB949"_s},
        {u"selector-attr"_s, u"#1FB949"_s}, {u"selector-pseudo"_s, u"#1FB949"_s},
    };
    QString body;
    for (const auto& entry : classes)
        body += QStringLiteral("<span class=\"%1\">%1</span><br/>").arg(entry.first);
    const LMRModuleElements elements = elementsOf(u"<p>"_s + body + u"</p>"_s);
    ASSERT_EQ(elements.size(), 2 * classes.size());
    for (qsizetype i = 0; i < classes.size(); ++i) {
        const auto* text = as<LMRModuleElementText>(elements[2 * i]);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->attributedString().string(), classes[i].first);
        const TextAttributes style = text->attributedString().attributesAt(0);
        EXPECT_EQ(style.font, Font::code()) << classes[i].first.toStdString();
        EXPECT_EQ(Color::hexStringFromColor(style.color.value_or(Color())), classes[i].second)
            << classes[i].first.toStdString();
    }
}

// A class attribute that is not exactly one listed name, an unknown name or no class at all leaves
// the span in the surrounding bold style.
TEST_F(LessonParserTest, ASpanClassOutsideTheTableKeepsTheSurroundingStyle) {
    for (const QString& span : {u"<span class=\"keyword other\">v</span>"_s,
                                u"<span class=\"unknown\">v</span>"_s, u"<span>v</span>"_s}) {
        const LMRModuleElements elements = elementsOf(u"<p><strong>"_s + span + u"</strong></p>"_s);
        ASSERT_EQ(elements.size(), 1);
        const auto* text = lastAs<LMRModuleElementText>(elements);
        ASSERT_TRUE(text);
        EXPECT_EQ(pieces(text->attributedString()), (QList<Piece>{{u"v"_s, bold()}}))
            << span.toStdString();
    }
}

// On the tablet profile the text fonts grow from 16 to 18 and the code font is 17.5.
TEST_F(LessonParserTest, TheTextSizeFollowsTheDevice) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    const LMRModuleElements elements =
        elementsOf(u"<p>a<strong>b</strong><em>c</em><code>d</code></p>"_s);
    ASSERT_EQ(elements.size(), 4);
    const QList<Font> fonts{Font::bookWithSize(18), Font::boldWithSize(18),
                            Font::bookItalicWithSize(18), Font{Font::codeName, 17.5}};
    for (qsizetype i = 0; i < fonts.size(); ++i)
        EXPECT_EQ(as<LMRModuleElementText>(elements[i])->attributedString().attributesAt(0).font,
                  fonts[i]);
}

// The sample is the word Test in the base style of whichever device profile is current.
TEST_F(LessonParserTest, TheFormattingSampleIsTestInTheBaseStyleOfTheDevice) {
    EXPECT_EQ(pieces(LMRLessonParser::standardFormattedTextForCode()),
              (QList<Piece>{{u"Test"_s, base()}}));
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    EXPECT_EQ(pieces(LMRLessonParser::standardFormattedTextForCode()),
              (QList<Piece>{{u"Test"_s, {Font::bookWithSize(18), defaultColor()}}}));
}

TEST_F(LessonParserTest, LinksKeepOnlyAddressesThatMayBeOpened) {
    const QList<std::pair<QString, std::optional<QUrl>>> cases{
        {u"href=\"https://quillo.app/guide?a=1\""_s, QUrl(u"https://quillo.app/guide?a=1"_s)},
        {u"href=\"http://example.org\""_s, QUrl(u"http://example.org"_s)},
        {u"href=\"mailto:hello@quillo.app\""_s, QUrl(u"mailto:hello@quillo.app"_s)},
        {u"href=\"javascript:alert(1)\""_s, std::nullopt},
        {u"href=\"file:///etc/passwd\""_s, std::nullopt},
        {u"href=\"quillo://lesson/1\""_s, std::nullopt},
        {u"href=\"/relative/page\""_s, std::nullopt},
        {u"href=\"https://\""_s, std::nullopt},
        {u"href=\"\""_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [attribute, url] : cases) {
        const LMRModuleElements elements =
            elementsOf(u"<p><a "_s + attribute + u">the <em>guide</em></a></p>"_s);
        ASSERT_EQ(elements.size(), 1);
        const auto* linkElement = as<LMRModuleElementLink>(elements.first());
        ASSERT_TRUE(linkElement) << attribute.toStdString();
        EXPECT_EQ(linkElement->url(), url) << attribute.toStdString();
        EXPECT_EQ(
            pieces(linkElement->attributedString()),
            (QList<Piece>{
                {u"the "_s, {Font::bookWithSize(16), Color::lessonViewColorForLink()}},
                {u"guide"_s, {Font::bookItalicWithSize(16), Color::lessonViewColorForLink()}}}));
    }
}

// br, input and print become their own elements; an unknown tag gives nothing, its text included.
TEST_F(LessonParserTest, BreaksInputsAndPrintMarkersBecomeTheirElements) {
    EXPECT_EQ(texts(elementsOf(u"<p>a<br>b<input/><print/><unknown>c</unknown></p>"_s)),
              (QStringList{u"a"_s, u"LMRModuleElementBreak"_s, u"b"_s,
                           u"LMRModuleElementInputField"_s, u"LMRModuleElementPrint"_s}));
}

// Exercises

TEST_F(LessonParserTest, MultipleChoiceOptionsAreTrimmedAndMayBeCode) {
    // Options are trimmed at both ends, an inner br becomes a newline, and with iscode="true"
    // every run takes the code font, bold included. Only correct="true" marks an option correct:
    // TRUE and yes leave it wrong. Any child tag, o here, counts as an option.
    const LMRModules modules =
        parseBody(u"<selection iscode=\"true\">\n  <option correct=\"true\">\n  let "
                  u"<strong>x</strong><br/>= 1 "
                  u"</option>\n  <option correct=\"TRUE\">b</option><option>c</option></selection>"
                  u"<selection><o correct=\"yes\">  &lt;tag&gt; </o></selection>"_s);
    ASSERT_EQ(modules.size(), 2);
    const auto* codeChoice = as<LMRModuleMultipleChoice>(modules[0]);
    ASSERT_TRUE(codeChoice);
    ASSERT_EQ(codeChoice->options().size(), 3);
    for (const auto& option : codeChoice->options()) {
        const bool first = option.attributedString().string().startsWith(u"let");
        EXPECT_EQ(option.correct(), first);
        if (first) {
            EXPECT_EQ(pieces(option.attributedString()), (QList<Piece>{{u"let x\n= 1"_s, code()}}));
        }
    }
    const auto* plain = as<LMRModuleMultipleChoice>(modules[1]);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->options().size(), 1);
    EXPECT_FALSE(plain->options().first().correct());
    EXPECT_EQ(pieces(plain->options().first().attributedString()),
              (QList<Piece>{{u"<tag>"_s, base()}}));
    EXPECT_TRUE(plain->elements().isEmpty());
}

// Ordering items keep their leading and trailing spaces, unlike multiple-choice options, and their
// file order becomes positions 0, 1, 2. The same item inside a selection is trimmed.
TEST_F(LessonParserTest, OrderingItemsKeepTheirBlanksAndFileOrderAsPositions) {
    const LMRModules modules =
        parseBody(u"<ordering iscode=\"true\">\n<item>  first</item>\n<item>second</item>"
                  u"<item>third </item></ordering><selection><item>  first</item></selection>"_s);
    ASSERT_EQ(modules.size(), 2);
    const auto* ordering = as<LMRModuleOrdering>(modules[0]);
    ASSERT_TRUE(ordering);
    QList<LMRModuleOrderingItem> items = ordering->items();
    // The items come shuffled out of the correct order, so they are sorted by position before
    // comparing.
    EXPECT_FALSE(LMRModuleOrdering::itemsInCorrectOrder(items));
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return a.position() < b.position(); });
    EXPECT_EQ(items, (QList<LMRModuleOrderingItem>{{StyledText(u"  first"_s, code()), 0},
                                                   {StyledText(u"second"_s, code()), 1},
                                                   {StyledText(u"third "_s, code()), 2}}));
    const auto* choice = as<LMRModuleMultipleChoice>(modules[1]);
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->options().size(), 1);
    EXPECT_EQ(choice->options().first().attributedString().string(), u"first");
}

// Inline selections take their number from value and their correctness from correct. Option text
// is trimmed, keeps inline styles in a paragraph and takes the code font inside code, and
// "&amp;amp;" shows as "&". The options are sorted by number because construction shuffles them.
TEST_F(LessonParserTest, InlineSelectionsReadNumbersAndCorrectness) {
    const LMRModules modules =
        parseBody(u"<p>pick <selection>\n<o value=\"1\" correct=\"true\"> <strong>one</strong> </o>"
                  u"<o value=\"2\">two &amp;amp;</o></selection></p>"
                  u"<code>x = <selection><o value=\"3\" correct=\"true\"><strong>three</strong></o>"
                  u"</selection></code>"_s);
    ASSERT_EQ(modules.size(), 2);
    const auto* inText = lastAs<LMRModuleElementSelection>(modules[0]->elements());
    ASSERT_TRUE(inText);
    QList<LMRModuleElementSelectionOption> options = inText->options();
    std::sort(options.begin(), options.end(),
              [](const auto& a, const auto& b) { return a.number() < b.number(); });
    EXPECT_EQ(options,
              (QList<LMRModuleElementSelectionOption>{{StyledText(u"one"_s, bold()), 1, true},
                                                      {StyledText(u"two &"_s, base()), 2, false}}));
    const auto* inCode = lastAs<LMRModuleElementSelection>(modules[1]->elements());
    ASSERT_TRUE(inCode);
    EXPECT_EQ(inCode->options(),
              (QList<LMRModuleElementSelectionOption>{{StyledText(u"three"_s, code()), 3, true}}));
}

// for is read as its leading integer. Leading spaces and a sign are accepted and trailing text is
// ignored; no digits give 0, and a value too large for qint64 gives its maximum.
TEST_F(LessonParserTest, NumericAttributesReadTheLeadingInteger) {
    const QList<std::pair<QString, qint64>> cases{
        {u"for=\"12\""_s, 12},
        {u"for=\" 7 apples\""_s, 7},
        {u"for=\"-3\""_s, -3},
        {u"for=\"+4\""_s, 4},
        {u"for=\"apples\""_s, 0},
        {u"for=\"\""_s, 0},
        {QString(), 0},
        {u"for=\"99999999999999999999\""_s, std::numeric_limits<qint64>::max()},
    };
    QString items;
    for (const auto& entry : cases)
        items += u"<item "_s + entry.first + u">x</item>"_s;
    // All cases go into one output, so option i belongs to case i.
    const auto elements = elementsOf(u"<p><output>"_s + items + u"</output></p>"_s);
    ASSERT_EQ(elements.size(), 1);
    const auto* output = lastAs<LMRModuleElementOutput>(elements);
    ASSERT_TRUE(output);
    ASSERT_EQ(output->options().size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i)
        EXPECT_EQ(output->options()[i].number(), cases[i].second) << cases[i].first.toStdString();
}

// Program output

TEST_F(LessonParserTest, OutputItemsKeepFileOrderAndPlaceTheMarker) {
    // An item without for gets number 0.
    const auto elements = elementsOf(
        u"<p><output><item for=\"1\">Hello</item><item>abc<print/></item></output></p>"_s);
    const auto* output = lastAs<LMRModuleElementOutput>(elements);
    ASSERT_TRUE(output);
    ASSERT_EQ(output->options().size(), 2);
    EXPECT_EQ(output->options()[0],
              (LMRModuleElementOutputOption{StyledText(u"Hello"_s, code()), 1}));
    // The marker is inserted without styles and then takes the code font.
    EXPECT_EQ(output->options()[1].number(), 0);
    EXPECT_EQ(pieces(output->options()[1].attributedString()),
              (QList<Piece>{{u"abc"_s, code()}, {u"<print/>"_s, {Font::code(), std::nullopt}}}));
}

TEST_F(LessonParserTest, TheMarkerLandsWhereItStoodInTheItem) {
    // The marker lands at its offset in the decoded text, not in the markup: after the bold ab,
    // after the three decoded characters <&>, and unmoved by attributes on the item. A br becomes
    // one newline character, and later markers are dropped.
    const QList<std::pair<QString, QString>> cases{
        {u"<item>abc<print/></item>"_s, u"abc<print/>"_s},
        {u"<item>a<br/>b<print/></item>"_s, u"a\nb<print/>"_s},
        {u"<item><print/> is 42</item>"_s, u"<print/> is 42"_s},
        {u"<item>a\nb <print/></item>"_s, u"a\nb <print/>"_s},
        // Where counting markup characters would miss.
        {u"<item><strong>ab</strong><print/>c</item>"_s, u"ab<print/>c"_s},
        {u"<item>&lt;&amp;&gt;<print/></item>"_s, u"<&><print/>"_s},
        {u"<item class=\"long\">ab<print/></item>"_s, u"ab<print/>"_s},
        // Only the first marker stays.
        {u"<item>x<print/>y<print/></item>"_s, u"x<print/>y"_s},
        {u"<item>no marker</item>"_s, u"no marker"_s},
    };
    for (const auto& [item, shown] : cases) {
        const LMRModuleElements elements = elementsOf(u"<p><output>"_s + item + u"</output></p>"_s);
        const auto* output = lastAs<LMRModuleElementOutput>(elements);
        ASSERT_TRUE(output) << item.toStdString();
        ASSERT_EQ(output->options().size(), 1);
        EXPECT_EQ(output->options().first().attributedString().string(), shown)
            << item.toStdString();
    }
}

// Web pages

TEST_F(LessonParserTest, WebViewPagesGetTheStyleBlockInTheirHead) {
    // The escaped content is decoded twice, like text, and a trailing ]]> is removed. The page
    // then starts with <html><head> and the style block, and any html and head tags of the
    // content's own are folded into that start.
    const QList<std::pair<QString, QString>> cases{
        {u"&lt;h1&gt;Hi&lt;/h1&gt;"_s, u"<html><head>"_s + webViewStyle + u"<h1>Hi</h1>"_s},
        {u"&lt;html&gt;&lt;head&gt;&lt;title&gt;T&lt;/title&gt;&lt;/head&gt;x&lt;/html&gt;"_s,
         u"<html><head>"_s + webViewStyle + u"<title>T</title></head>x</html>"_s},
        {u"&lt;html&gt;&lt;body&gt;x&lt;/body&gt;&lt;/html&gt;"_s,
         u"<html><head>"_s + webViewStyle + u"<body>x</body></html>"_s},
        {u"a &amp;lt;b&amp;gt; c]]&gt;"_s, u"<html><head>"_s + webViewStyle + u"a <b> c"_s},
    };
    for (const auto& [content, page] : cases) {
        const LMRModules modules = parseBody(u"<webview>"_s + content + u"</webview>"_s);
        ASSERT_EQ(modules.size(), 1);
        const auto* webView = as<LMRModuleWebView>(modules.first());
        ASSERT_TRUE(webView);
        EXPECT_EQ(webView->html(), page) << content.toStdString();
        EXPECT_TRUE(webView->elements().isEmpty());
    }
}

// Console dump

namespace {
// Where captureConsole appends; null outside the dump test so the handler records nothing.
QStringList* capturedConsole = nullptr;

// Keeps only messages of the console logging category and passes nothing on, so other output is
// lost while the handler is installed.
void captureConsole(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (capturedConsole && QByteArray(context.category) == "quillo.console")
        capturedConsole->append(message);
}
} // namespace

// The element dump goes to a debug category that is off by default. Turned on for one parse, it
// prints for each top-level module a header, a rule, one numbered line per element description and
// a closing rule. The filter and the previous handler are restored right after that parse.
TEST_F(LessonParserTest, TheConsoleDumpListsTheElementsOfEveryTopLevelElement) {
    const QString body =
        u"<p>Hi<br/><input/></p><selection><o correct=\"true\">A</o></selection>"_s;
    QStringList lines;
    capturedConsole = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(captureConsole);
    parseBody(body);
    EXPECT_TRUE(lines.isEmpty()) << "the dump is off by default";

    QLoggingCategory::setFilterRules(QStringLiteral("quillo.console.debug=true"));
    parseBody(body);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    capturedConsole = nullptr;

    // A selection's option children are not inline elements, so its list is empty.
    EXPECT_EQ(lines, (QStringList{u"ModuleElements:"_s, u"^-^-^-^-^-^-^-^-^"_s,
                                  u"Element 1: LMRModuleElementText: [Hi]"_s,
                                  u"Element 2: LMRModuleElementBreak: [<br>]"_s,
                                  u"Element 3: LMRModuleElementInputField: [input]"_s,
                                  u"_________________"_s, u"ModuleElements:"_s,
                                  u"^-^-^-^-^-^-^-^-^"_s, u"_________________"_s}));
}

// Text helpers

TEST(StyledTextHelpersTest, DecodingReplacesTheThreeReferencesInItsOrder) {
    // decodeHTMLSpecialCharacters works across runs and keeps each run's own attributes, including
    // a run with none, while &quot; is left as written.
    TextAttributes colourOnly;
    colourOnly.color = defaultColor();
    TextAttributes fontOnly;
    fontOnly.font = Font::code();
    StyledText text(u"a &amp;lt; b "_s, colourOnly);
    text.append(u"&gt;"_s, fontOnly);
    text.append(u"&amp;&quot;"_s);
    // "&lt;" is replaced before "&amp;", so "&amp;lt;" gives "&lt;".
    EXPECT_EQ(pieces(StyledTextHelpers::decodeHTMLSpecialCharacters(text)),
              (QList<Piece>{{u"a &lt; b "_s, colourOnly}, {u">"_s, fontOnly}, {u"&&quot;"_s, {}}}));
}

// White space, including the no-break and em spaces, is removed from both ends across run
// boundaries, and whole runs are dropped where needed; text of only white space trims to empty.
TEST(StyledTextHelpersTest, TrimmingRemovesWhitespaceAndNewlinesAtBothEndsOnly) {
    StyledText text(u" \n\t\u00A0"_s, bold());
    text.append(u"a b"_s, base());
    text.append(u"\u2003\r\n"_s, code());
    EXPECT_EQ(
        pieces(StyledTextHelpers::attributedStringByTrimmingWhiteSpaceAndNewLineCharacters(text)),
        (QList<Piece>{{u"a b"_s, base()}}));
    EXPECT_TRUE(StyledTextHelpers::attributedStringByTrimmingWhiteSpaceAndNewLineCharacters(
                    StyledText(u" \n "_s))
                    .isEmpty());
}

// The word runs to just before the first ordinary space that follows a non-blank character.
// Leading blanks, a no-break space included, stay in front, a newline inside does not end the
// word, and text with no such space is returned whole. The last case shows that styles are cut
// along with the text.
TEST(StyledTextHelpersTest, TheFirstWordIsThePrefixThatEndsWithIt) {
    const QList<std::pair<QString, QString>> cases{
        {QString(), QString()},
        {u" "_s, u" "_s},
        {u"word"_s, u"word"_s},
        {u"two words"_s, u"two"_s},
        {u" two words"_s, u" two"_s},
        {u"\u00A0 two words"_s, u"\u00A0 two"_s},
        {u"  two"_s, u"  two"_s},
        {u"\u00A0"_s, u"\u00A0"_s},
        {u"line\nbreak here"_s, u"line\nbreak"_s},
    };
    for (const auto& [text, word] : cases)
        EXPECT_EQ(StyledTextHelpers::getFirstWord(StyledText(text)).string(), word)
            << text.toStdString();

    StyledText styled(u" he"_s, base());
    styled.append(u"llo world"_s, bold());
    EXPECT_EQ(pieces(StyledTextHelpers::getFirstWord(styled)),
              (QList<Piece>{{u" he"_s, base()}, {u"llo"_s, bold()}}));
}
