/*
 * Turns a lesson's HTML file into the list of modules the lesson screen shows. The file is found
 * in the bundle and read into an XmlDocument. Each element child of its body then becomes a module
 * according to its tag name. Inline children, exercise options and output lines are written back
 * to markup by the shared writer and styled by one MarkupConverter configured per parse. Parse
 * times and unfound or unreadable files go to the crash log; with the console on, each module's
 * elements are also dumped.
 */
#include "core/content/LMRLessonParser.h"

#include "core/content/LMRLesson.h"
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
#include "core/content/MarkupConverter.h"
#include "core/content/StyledTextHelpers.h"
#include "core/content/XmlDocument.h"
#include "core/content/XmlMarkupWriter.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Bundle.h"
#include "core/platform/Format.h"
#include "core/style/Device.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QUrl>

#include <limits>

namespace quillo {

namespace {
const QString printMarker = LMRModuleElementOutput::printMarker();
// Stands in for an output item's "<print/>" while its markup is styled, so the marker lands
// where it stood whatever precedes it. A noncharacter: no lesson text holds it.
constexpr QChar printSentinel(0xFDD0);
const QString htmlTag = QStringLiteral("<html>");
const QString headTag = QStringLiteral("<head>");
// Inserted right after <head> of every web view page: it removes the page margins and sets a 16px
// base font.
const QString webViewStyle =
    QStringLiteral("<style>html,body { margin:0; padding: 0; font-size: 16px} </style>");

// Maps the class of a highlighted code span to its lesson colour, built once on first use. A class
// not listed here leaves the span unstyled.
const QHash<QStringView, Color>& spanClassColors() {
    static const QHash<QStringView, Color> colors{
        {u"keyword", Color::lessonViewColorForKeyword()},
        {u"string", Color::lessonViewColorForString()},
        {u"built_in", Color::lessonViewColorForBuiltIn()},
        {u"number", Color::lessonViewColorForNumber()},
        {u"comment", Color::lessonViewColorForComment()},
        {u"literal", Color::lessonViewColorForLiteral()},
        {u"type", Color::lessonViewColorForType()},
        {u"function", Color::lessonViewColorForFunction()},
        {u"subst", Color::lessonViewColorForSubst()},
        {u"selector-tag", Color::lessonViewColorForSelectorTag()},
        {u"regexp", Color::lessonViewColorForRegexp()},
        {u"symbol", Color::lessonViewColorForSymbol()},
        {u"class", Color::lessonViewColorForClass()},
        {u"title", Color::lessonViewColorForTitle()},
        {u"params", Color::lessonViewColorForParams()},
        {u"doctag", Color::lessonViewColorForDoctag()},
        {u"meta", Color::lessonViewColorForMeta()},
        {u"meta-keyword", Color::lessonViewColorForMetaKeyword()},
        {u"meta-string", Color::lessonViewColorForMetaString()},
        {u"section", Color::lessonViewColorForSection()},
        {u"tag", Color::lessonViewColorForTag()},
        {u"name", Color::lessonViewColorForName()},
        {u"builtin-name", Color::lessonViewColorForBuiltinName()},
        {u"attr", Color::lessonViewColorForAttr()},
        {u"attribute", Color::lessonViewColorForAttribute()},
        {u"variable", Color::lessonViewColorForVariable()},
        {u"selector-id", Color::lessonViewColorForSelectorId()},
        {u"selector-class", Color::lessonViewColorForSelectorClass()},
        {u"selector-attr", Color::lessonViewColorForSelectorAttr()},
        {u"selector-pseudo", Color::lessonViewColorForSelectorPseudo()},
    };
    return colors;
}

double secondsSince(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

bool booleanAttribute(const XmlNode& node, const char* name) {
    // Only the exact text "true" counts. "TRUE", "1" or a missing attribute all give false.
    return node.attribute(name).value_or(QString()) == QLatin1String("true");
}

// The integer at the start of the text after blanks, with an optional sign; 0 without one.
qint64 integerAttribute(const XmlNode& node, const char* name) {
    const QString text = node.attribute(name).value_or(QString());
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    // Digits beyond the range saturate: "99999999999999999999" gives the largest qint64, and the
    // same digits after "-" give the smallest. " +42abc" gives 42.
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].digitValue();
        // The check comes before value*10 + digit, so that step never overflows.
        if (value > (limit - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : limit;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// Only addresses that the link opener may open: web pages and mail.
std::optional<QUrl> linkURL(const std::optional<QString>& href) {
    if (!href)
        return std::nullopt;
    // In strict mode a malformed address is reported invalid instead of being repaired.
    const QUrl url(*href, QUrl::StrictMode);
    const QString scheme = url.scheme();
    const bool web = (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
    const bool mail = scheme == u"mailto" && !url.path().isEmpty();
    if (!url.isValid() || !(web || mail))
        return std::nullopt;
    return url;
}

bool startsWithPunctuation(const QString& text) {
    // Only the first character decides: ", and" joins the run before it, " ,x" does not.
    return !text.isEmpty() && QStringView(u".,!?;:").contains(text.front());
}
} // namespace

// The state one parse shares: the converter configured for it and the writer that turns nodes back
// into markup.
struct LMRLessonParser::Context {
    MarkupConverter converter;
    XmlMarkupWriter writer;
};

LMRModules LMRLessonParser::modulesForLesson(const LMRLesson& lesson) {
    QElapsedTimer timer;
    timer.start();
    // An empty path or an unreadable file has already been logged by getDocumentAtPath when
    // parsing goes on.
    const LMRModules modules = modulesInDocument(
        getDocumentAtPath(dataFilePathForLesson(lesson), lesson.lessonFileName()));
    // The logged method name and line number are fixed values passed in, so edits to this file do
    // not change them.
    CrashLog(
        u"%s [Line %d] Finished parsing file: [%@.html] %.5f sec.",
        {"+[LMRLessonParser modulesForLesson:]", 46, lesson.lessonFileName(), secondsSince(timer)});
    return modules;
}

LMRModules LMRLessonParser::parseTutorialID(qint64 tutorialID, qint64 chapterIndex,
                                            qint64 lessonIndex) {
    QElapsedTimer timer;
    timer.start();
    const LMRModules modules = modulesInDocument(
        getDocumentAtPath(dataFilePathForTutorialID(tutorialID, chapterIndex, lessonIndex),
                          format(u"%ld-%ld-%ld", {tutorialID, chapterIndex, lessonIndex})));
    CrashLog(u"%s [Line %d] Finished parsing file: [%ld-%ld-%ld.html] %.5f sec.",
             {"+[LMRLessonParser parseTutorialID:chapterIndex:lessonIndex:]", 57, tutorialID,
              chapterIndex, lessonIndex, secondsSince(timer)});
    return modules;
}

StyledText LMRLessonParser::standardFormattedTextForCode() {
    // Converts the sample word "Test" with a newly configured converter. The result carries the
    // body text's font and colour for the current device.
    return configureParser().convert(QStringLiteral("Test"));
}

MarkupConverter LMRLessonParser::configureParser() {
    // Body text is 16 points on a phone and 18 elsewhere. Bold and italic use the same size, while
    // code uses Font::code() on every device.
    const double size = Device::iPhone() ? 16 : 18;
    MarkupConverter converter({Font::bookWithSize(size), Color::lessonViewColorForDefault()});
    converter.setStyle(QStringLiteral("code"), {Font::code(), std::nullopt});
    converter.setStyle(QStringLiteral("strong"), {Font::boldWithSize(size), std::nullopt});
    converter.setStyle(QStringLiteral("em"), {Font::bookItalicWithSize(size), std::nullopt});
    // A link sets only a colour, not a font.
    converter.setStyle(QStringLiteral("a"), {std::nullopt, Color::lessonViewColorForLink()});
    // Spans are styled by their class: a known class gives the code font and that class's colour.
    // An unknown or missing class gives an empty attribute set.
    converter.setStyle(QStringLiteral("span"),
                       [](const MarkupConverter::TagAttributes& attributes) -> TextAttributes {
                           const auto& colors = spanClassColors();
                           const auto found =
                               colors.constFind(attributes.value(u"class").value_or(u""));
                           if (found == colors.constEnd())
                               return {};
                           return {Font::code(), *found};
                       });
    return converter;
}

QString LMRLessonParser::dataFilePathForLesson(const LMRLesson& lesson) {
    const auto tutorial = lesson.tutorial();
    // A lesson without a course, or a course without an id, gives an empty path, which
    // getDocumentAtPath logs as not found.
    if (!tutorial || !tutorial->tutorialId())
        return QString();
    return Bundle::pathForResource(lesson.lessonFileName(), QStringLiteral("html"),
                                   format(u"tutorials/%zd/lessons", {*tutorial->tutorialId()}));
}

QString LMRLessonParser::dataFilePathForTutorialID(qint64 tutorialID, qint64 chapterIndex,
                                                   qint64 lessonIndex) {
    // Files are named "<course>-<chapter>-<item>": course 3, chapter 2, item 5 is 3-2-5.html in
    // tutorials/3/lessons.
    return Bundle::pathForResource(format(u"%ld-%ld-%ld", {tutorialID, chapterIndex, lessonIndex}),
                                   QStringLiteral("html"),
                                   format(u"tutorials/%ld/lessons", {tutorialID}));
}

XmlDocument LMRLessonParser::getDocumentAtPath(const QString& path, const QString& fileName) {
    if (path.isEmpty()) {
        CrashLog(u"Lesson file not found: [%@.html]", {fileName});
        return {};
    }
    QFile file(path);
    XmlDocument document;
    // A file that cannot be opened leaves the document null and is logged like one that does not
    // parse.
    if (file.open(QIODevice::ReadOnly))
        document = XmlDocument::readHtml(file.readAll());
    if (document.isNull())
        CrashLog(u"Lesson file could not be read: [%@.html]", {fileName});
    return document;
}

LMRModules LMRLessonParser::modulesInDocument(const XmlDocument& document) {
    // Each document gets a newly configured converter and an empty writer.
    Context context{configureParser(), {}};
    return parseElements(getAllElements(getHTMLBodyInDocument(document)), context);
}

XmlNode LMRLessonParser::getHTMLBodyInDocument(const XmlDocument& document) {
    // Takes the root's first element child named body. Without one the result is an empty node.
    for (const XmlNode& child : document.rootElement().elementChildren()) {
        if (child.name() == "body")
            return child;
    }
    return {};
}

QList<XmlNode> LMRLessonParser::getAllElements(const XmlNode& body) {
    // Only element children are returned, so text lying directly in the body makes no module.
    return body.elementChildren();
}

LMRModules LMRLessonParser::parseElements(const QList<XmlNode>& elements, Context& context) {
    LMRModules modules;
    // Read once per document, so every module of a lesson is dumped or none is.
    const bool dump = consoleEnabled();
    for (const XmlNode& element : elements) {
        const LMRModuleVisibility visibility = getVisibilityForElement(element);
        const LMRModuleType type = getModuleType(element.name());
        // Only text and code modules keep their inline elements; the others are made for the
        // console dump alone.
        const bool keepsElements = type == LMRModuleTypeText || type == LMRModuleTypeCode;
        // For other module types the inline elements are built only when the console dump needs
        // them.
        const LMRModuleElements inlineElements = keepsElements || dump
                                                     ? getAllModuleElements(element, type, context)
                                                     : LMRModuleElements();
        if (dump)
            logElementsInModule(inlineElements);
        switch (type) {
        case LMRModuleTypeText:
            modules.append(std::make_shared<LMRModuleText>(inlineElements, visibility));
            break;
        case LMRModuleTypeCode:
            modules.append(std::make_shared<LMRModuleCode>(inlineElements, visibility));
            break;
        case LMRModuleTypeMultipleChoice:
            // Exercise modules take no visibility, so a visible-if on a selection or ordering has
            // no effect.
            modules.append(std::make_shared<LMRModuleMultipleChoice>(
                getAllMMultipleChoiceOptions(element, context)));
            break;
        case LMRModuleTypeOrdering:
            modules.append(
                std::make_shared<LMRModuleOrdering>(getAllOrderingItems(element, context)));
            break;
        case LMRModuleTypeWebView:
            modules.append(std::make_shared<LMRModuleWebView>(webViewPage(element), visibility));
            break;
        // Unknown tags make no module, so a lesson can have fewer modules than body elements.
        case LMRModuleTypeUnknown:
            break;
        }
    }
    return modules;
}

LMRModuleVisibility LMRLessonParser::getVisibilityForElement(const XmlNode& element) {
    return getVisibility(element.attribute("visible-if").value_or(QString()));
}

LMRModuleVisibility LMRLessonParser::getVisibility(const QString& value) {
    if (value == u"correct")
        return LMRModuleVisibilityCorrect;
    if (value == u"wrong")
        return LMRModuleVisibilityWrong;
    // Any other value, including none, shows the module always.
    return LMRModuleVisibilityAlways;
}

LMRModuleType LMRLessonParser::getModuleType(QUtf8StringView name) {
    if (name == "p")
        return LMRModuleTypeText;
    if (name == "code")
        return LMRModuleTypeCode;
    if (name == "selection")
        return LMRModuleTypeMultipleChoice;
    if (name == "ordering")
        return LMRModuleTypeOrdering;
    if (name == "webview")
        return LMRModuleTypeWebView;
    return LMRModuleTypeUnknown;
}

LMRModuleElements LMRLessonParser::getAllModuleElements(const XmlNode& element, LMRModuleType type,
                                                        Context& context) {
    LMRModuleElements result;
    // children() rather than elementChildren(), so text nodes between tags are passed on as well.
    for (const XmlNode& child : element.children()) {
        std::shared_ptr<LMRModuleElement> made = createModuleElement(child, type, context);
        // Children of an unrecognised kind are dropped together with their contents.
        if (!made)
            continue;
        // Punctuation after a text run joins it, so a line never starts with it.
        const auto* text = dynamic_cast<const LMRModuleElementText*>(made.get());
        const auto* previous = result.isEmpty()
                                   ? nullptr
                                   : dynamic_cast<const LMRModuleElementText*>(result.last().get());
        // "Call print" followed by "." becomes the single run "Call print.", so the period never
        // wraps onto a line of its own.
        if (text && previous && startsWithPunctuation(text->attributedString().string())) {
            StyledText joined = previous->attributedString();
            joined.append(text->attributedString());
            // The last element is replaced by a new one that holds both parts with their own
            // styles.
            result.last() = std::make_shared<LMRModuleElementText>(std::move(joined));
        } else {
            result.append(std::move(made));
        }
    }
    return result;
}

std::shared_ptr<LMRModuleElement>
LMRLessonParser::createModuleElement(const XmlNode& child, LMRModuleType type, Context& context) {
    const QUtf8StringView name = child.name();
    // All of these become text elements; their different styles come from the converter through
    // the tag in the markup.
    if (name == "text" || name == "strong" || name == "em" || name == "code" || name == "span")
        return std::make_shared<LMRModuleElementText>(styledTextOfChild(child, type, context));
    if (name == "a")
        return std::make_shared<LMRModuleElementLink>(styledTextOfChild(child, type, context),
                                                      linkURL(child.attribute("href")));
    if (name == "br")
        return std::make_shared<LMRModuleElementBreak>();
    if (name == "input")
        return std::make_shared<LMRModuleElementInputField>();
    if (name == "print")
        return std::make_shared<LMRModuleElementPrint>();
    if (name == "selection")
        return getSelectionModuleElement(child, type, context);
    if (name == "output")
        return getOutputModuleElement(child, context);
    return nullptr;
}

StyledText LMRLessonParser::styledTextOfChild(const XmlNode& child, LMRModuleType type,
                                              Context& context) {
    QString markup;
    // An element is written out with its tags so the converter applies its style. Newlines in the
    // source are removed, not turned into spaces.
    if (child.isElement()) {
        markup = context.writer.markup(child);
        markup.remove(u'\n');
    } else {
        // Escaped twice over for angle brackets, so the converter never takes text for a tag.
        markup = child.textContent();
        markup.remove(u'\n');
        markup.replace(u'<', QStringLiteral("&lt;"));
        markup.replace(u'>', QStringLiteral("&gt;"));
        // The ampersand step runs last, so a "<" in the text becomes "&amp;lt;": the converter
        // decodes one level and decodeHTMLSpecialCharacters the other.
        markup.replace(u'&', QStringLiteral("&amp;"));
    }
    StyledText text = context.converter.convert(markup);
    // In a code paragraph every run is set in the code font, a styled span's font included.
    if (type == LMRModuleTypeCode)
        text = addCorrectFontToNotStyledCodeAttributedString(text);
    return StyledTextHelpers::decodeHTMLSpecialCharacters(text);
}

QList<LMRModuleMultipleChoiceOption>
LMRLessonParser::getAllMMultipleChoiceOptions(const XmlNode& element, Context& context) {
    // iscode on the exercise element applies to all its options.
    const bool isCode = booleanAttribute(element, "iscode");
    QList<LMRModuleMultipleChoiceOption> options;
    for (const XmlNode& child : element.elementChildren())
        options.append(
            {exerciseText(child, isCode, true, context), booleanAttribute(child, "correct")});
    return options;
}

QList<LMRModuleOrderingItem> LMRLessonParser::getAllOrderingItems(const XmlNode& element,
                                                                  Context& context) {
    const bool isCode = booleanAttribute(element, "iscode");
    QList<LMRModuleOrderingItem> items;
    for (const XmlNode& child : element.elementChildren())
        items.append({exerciseText(child, isCode, false, context), items.size()});
    return items;
}

StyledText LMRLessonParser::exerciseText(const XmlNode& child, bool isCode, bool trim,
                                         Context& context) {
    QString markup = context.writer.markup(child);
    markup.remove(u'\n');
    // Other newlines were removed just before, so only the explicit breaks of "<br/>", as the
    // writer writes them, end up as line breaks.
    markup.replace(QStringLiteral("<br/>"), QStringLiteral("\n"));
    StyledText text = context.converter.convert(markup);
    if (trim)
        text = StyledTextHelpers::attributedStringByTrimmingWhiteSpaceAndNewLineCharacters(text);
    text = StyledTextHelpers::decodeHTMLSpecialCharacters(text);
    // Code exercises set the whole text in the code font.
    return isCode ? makeAttributedString(std::move(text), Font::code()) : text;
}

std::shared_ptr<LMRModuleElementSelection>
LMRLessonParser::getSelectionModuleElement(const XmlNode& element, LMRModuleType type,
                                           Context& context) {
    QList<LMRModuleElementSelectionOption> options;
    for (const XmlNode& child : element.elementChildren()) {
        QString markup = context.writer.markup(child);
        markup.remove(u'\n');
        StyledText text =
            StyledTextHelpers::attributedStringByTrimmingWhiteSpaceAndNewLineCharacters(
                context.converter.convert(markup));
        // Inside a code paragraph the options take the code font, like the code around them.
        if (type == LMRModuleTypeCode)
            text = addCorrectFontToNotStyledCodeAttributedString(text);
        options.append({StyledTextHelpers::decodeHTMLSpecialCharacters(text),
                        integerAttribute(child, "value"), booleanAttribute(child, "correct")});
    }
    return std::make_shared<LMRModuleElementSelection>(options);
}

std::shared_ptr<LMRModuleElementOutput>
LMRLessonParser::getOutputModuleElement(const XmlNode& element, Context& context) {
    QList<LMRModuleElementOutputOption> options;
    for (const XmlNode& child : element.elementChildren()) {
        QString markup = context.writer.markup(child);
        // Only the first marker is swapped. The sentinel is one character, so its index after
        // conversion is where the marker belongs.
        const qsizetype marker = markup.indexOf(printMarker);
        if (marker >= 0)
            markup.replace(marker, printMarker.size(), printSentinel);
        StyledText text = context.converter.convert(markup);
        const qsizetype at = marker >= 0 ? text.string().indexOf(printSentinel) : -1;
        // The one-character sentinel is replaced by the marker's text, unstyled.
        if (at >= 0)
            text.replace(at, 1, StyledText(printMarker));
        text = StyledTextHelpers::decodeHTMLSpecialCharacters(text);
        // Every output line is set wholly in the code font.
        text.setFont(Font::code());
        // The for attribute is read like value, giving 0 when absent.
        options.append({std::move(text), integerAttribute(child, "for")});
    }
    return std::make_shared<LMRModuleElementOutput>(std::move(options));
}

QString LMRLessonParser::webViewPage(const XmlNode& element) {
    QString page = element.textContent();
    // The page arrives as text: "&lt;" and "&gt;" are turned back into angle brackets, and every
    // "]]>" is removed.
    page.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    page.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    page.remove(QStringLiteral("]]>"));
    // A page without "<html>" gets one in front, so the search below always finds it.
    if (!page.contains(htmlTag))
        page.prepend(htmlTag);
    // No closing head tag is added when the page had no head.
    const qsizetype head = page.indexOf(headTag);
    // The style goes directly after the first "<head>" when there is one.
    if (head >= 0)
        page.insert(head + headTag.size(), webViewStyle);
    else
        page.insert(page.indexOf(htmlTag) + htmlTag.size(), headTag + webViewStyle);
    return page;
}

StyledText LMRLessonParser::addCorrectFontToNotStyledCodeAttributedString(const StyledText& text) {
    // Entities are decoded before the code font is set over the whole text.
    return makeAttributedString(StyledTextHelpers::decodeHTMLSpecialCharacters(text), Font::code());
}

StyledText LMRLessonParser::makeAttributedString(StyledText text,
                                                 const Font& everythingAppearInThisFont) {
    // Only the font is set, on the whole text.
    text.setFont(everythingAppearInThisFont);
    return text;
}

void LMRLessonParser::logElementsInModule(const LMRModuleElements& elements) {
    consoleLog(QStringLiteral("ModuleElements:"));
    consoleLog(QStringLiteral("^-^-^-^-^-^-^-^-^"));
    for (qsizetype i = 0; i < elements.size(); ++i)
        consoleLog(format(u"Element %ld: %@", {i + 1, elements[i]->description()}));
    consoleLog(QStringLiteral("_________________"));
}

} // namespace quillo
