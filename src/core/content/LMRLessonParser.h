#pragma once

#include "core/content/LMRModule.h"
#include "core/content/XmlNode.h"

#include <QList>
#include <QString>

#include <memory>

namespace quillo {

class LMRLesson;
class LMRModuleElementOutput;
class LMRModuleElementSelection;
class LMRModuleMultipleChoiceOption;
class LMRModuleOrderingItem;
class Font;
class MarkupConverter;
class StyledText;
class XmlDocument;

using LMRModules = QList<std::shared_ptr<LMRModule>>;

// Turns a lesson file of the bundle into the lesson's modules. It keeps nothing between calls;
// every call reads the file anew and writes one timing line to the breadcrumb log.
class LMRLessonParser {
public:
    // The modules of the lesson in file order; empty when its file is missing, unreadable or
    // holds no modules.
    static LMRModules modulesForLesson(const LMRLesson& lesson);
    // The same for the lesson file named by its numbers, "<course>-<chapter>-<lesson>".
    static LMRModules parseTutorialID(qint64 tutorialID, qint64 chapterIndex, qint64 lessonIndex);
    // A sample of the base lesson style: "Test" styled as every lesson text is. The label that
    // shows it is gui/player/LessonParserLabel.
    static StyledText standardFormattedTextForCode();

private:
    // What one parse works with: its markup converter and a writer of node markup.
    struct Context;

    static MarkupConverter configureParser();
    static QString dataFilePathForLesson(const LMRLesson& lesson);
    static QString dataFilePathForTutorialID(qint64 tutorialID, qint64 chapterIndex,
                                             qint64 lessonIndex);
    static XmlDocument getDocumentAtPath(const QString& path, const QString& fileName);
    static LMRModules modulesInDocument(const XmlDocument& document);
    static XmlNode getHTMLBodyInDocument(const XmlDocument& document);
    static QList<XmlNode> getAllElements(const XmlNode& body);

    static LMRModules parseElements(const QList<XmlNode>& elements, Context& context);
    static LMRModuleVisibility getVisibilityForElement(const XmlNode& element);
    static LMRModuleVisibility getVisibility(const QString& value);
    static LMRModuleType getModuleType(QUtf8StringView name);

    static LMRModuleElements getAllModuleElements(const XmlNode& element, LMRModuleType type,
                                                  Context& context);
    static std::shared_ptr<LMRModuleElement>
    createModuleElement(const XmlNode& child, LMRModuleType type, Context& context);
    static StyledText styledTextOfChild(const XmlNode& child, LMRModuleType type, Context& context);
    static QList<LMRModuleMultipleChoiceOption> getAllMMultipleChoiceOptions(const XmlNode& element,
                                                                             Context& context);
    static QList<LMRModuleOrderingItem> getAllOrderingItems(const XmlNode& element,
                                                            Context& context);
    // The text of an option or item: its markup on one line, "<br/>" as newlines, styled,
    // trimmed when asked, decoded, in the code font when the exercise is code.
    static StyledText exerciseText(const XmlNode& child, bool isCode, bool trim, Context& context);
    static std::shared_ptr<LMRModuleElementSelection>
    getSelectionModuleElement(const XmlNode& element, LMRModuleType type, Context& context);
    static std::shared_ptr<LMRModuleElementOutput> getOutputModuleElement(const XmlNode& element,
                                                                          Context& context);
    static QString webViewPage(const XmlNode& element);

    static StyledText addCorrectFontToNotStyledCodeAttributedString(const StyledText& text);
    static StyledText makeAttributedString(StyledText text, const Font& everythingAppearInThisFont);
    static void logElementsInModule(const LMRModuleElements& elements);
};

} // namespace quillo
