/*
 * Checks the course that ships with the application: it looks up the own course in the shared
 * catalogue, parses every lesson and challenge of every chapter into modules, and applies content
 * rules to each module. checkModule tests multiple-choice and ordering modules by their dynamic
 * type, then uses elementsOfKind to gather selections, input fields, outputs, print elements,
 * texts and links and checks how they fit together. expectNoMarker and checkWording run on each
 * string a learner reads. All checks are non-fatal expectations, so one run reports every faulty
 * lesson, each tagged with its lesson file name.
 */
#include "core/catalogue/LMRUniversity.h"
#include "core/constants/GeneralConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRLessonParser.h"
#include "core/content/LMRModuleElementInputField.h"
#include "core/content/LMRModuleElementLink.h"
#include "core/content/LMRModuleElementOutput.h"
#include "core/content/LMRModuleElementPrint.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleElementText.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleOrdering.h"
#include "core/content/LMRTutorial.h"
#include "support/Printers.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// An output option carries this tag where the learner's input is echoed; checkModule requires that
// it never appear in a string that is shown as text.
const QString printMarker = u"<print/>"_s;

// Keeps the module's elements whose dynamic type is T, in element order. An empty result means the
// module has no element of that kind.
template <typename T> QList<const T*> elementsOfKind(const LMRModule& module) {
    QList<const T*> result;
    for (const auto& element : module.elements()) {
        if (const auto* found = dynamic_cast<const T*>(element.get()))
            result.append(found);
    }
    return result;
}

// The failure message gives the kind of text and the whole string, which together with the lesson
// trace is enough to find the fault.
void expectNoMarker(const StyledText& text, const char* where) {
    EXPECT_FALSE(text.string().contains(printMarker))
        << where << ": " << text.string().toStdString();
}

// The words a learner reads: the application is used with a mouse and a keyboard, not a finger,
// and Swift's type names are code wherever they stand.
void checkWording(const StyledText& text) {
    // The match is whole-word and ignores case, so "Tap" fails but "touchpad" passes, because no
    // word boundary follows "touch". The pattern is static, so it is compiled once for all calls.
    static const QRegularExpression touchWords(
        QStringLiteral(R"(\b(tap|taps|tapped|tapping|swipe|swiping|touch)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // The match is case-sensitive, so a lowercase "string" in prose is not checked; only the
    // capitalized names must be in the code font.
    static const QRegularExpression typeNames(QStringLiteral(R"(\b(Int|Double|String|Bool)\b)"));
    const QString& plain = text.string();
    const QRegularExpressionMatch touch = touchWords.match(plain);
    EXPECT_FALSE(touch.hasMatch())
        << "\"" << touch.captured().toStdString() << "\" in " << plain.toStdString();
    // Each occurrence is checked, not only the first. The font is read at the first character of
    // each match, so "Int" in the code font followed by a plain "Int" still fails.
    for (const QRegularExpressionMatch& type : typeNames.globalMatch(plain)) {
        const std::optional<Font> font = text.attributesAt(type.capturedStart()).font;
        EXPECT_TRUE(font && font->name() == Font::codeName)
            << type.captured().toStdString() << " not in the code font in " << plain.toStdString();
    }
}

// Every exercise can be answered correctly, and no print marker is left where it is shown as text.
void checkModule(const LMRModule& module) {
    // Without at least one option marked correct, nobody could answer the question.
    if (const auto* choice = dynamic_cast<const LMRModuleMultipleChoice*>(&module)) {
        EXPECT_TRUE(std::any_of(choice->options().begin(), choice->options().end(),
                                [](const auto& option) { return option.correct(); }))
            << "a multiple choice without a correct option";
        for (const auto& option : choice->options()) {
            expectNoMarker(option.attributedString(), "multiple-choice option");
            checkWording(option.attributedString());
        }
    }
    if (const auto* ordering = dynamic_cast<const LMRModuleOrdering*>(&module)) {
        // With fewer than two items there is nothing to put in order.
        EXPECT_GE(ordering->items().size(), 2) << "an ordering without two items to order";
        for (const auto& item : ordering->items()) {
            expectNoMarker(item.attributedString(), "ordering item");
            checkWording(item.attributedString());
        }
    }

    // The outputs are collected once and used by both the selection check and the input-field
    // check below.
    const auto outputs = elementsOfKind<LMRModuleElementOutput>(module);
    for (const auto* selection : elementsOfKind<LMRModuleElementSelection>(module)) {
        bool anyCorrect = false;
        for (const auto& option : selection->options()) {
            expectNoMarker(option.attributedString(), "selection option");
            if (!option.correct())
                continue;
            anyCorrect = true;
            // If the module has no output element, a correct option only has to exist; no output
            // has to answer it.
            if (outputs.isEmpty())
                continue;
            // Some output must give an answer for the option's number. For example, a correct
            // option 2 passes as soon as any output has a result for 2.
            EXPECT_TRUE(std::any_of(outputs.begin(), outputs.end(),
                                    [&](const auto* output) {
                                        return output
                                            ->getOutputForSelectionOptionWithNumber(option.number())
                                            .has_value();
                                    }))
                << "no output answers the correct option "
                << option.attributedString().string().toStdString() << " (" << option.number()
                << ")";
        }
        EXPECT_TRUE(anyCorrect) << "an inline selection without a correct option";
    }
    // When the module takes typed input, some output must echo it: the answer to the probe "x"
    // must contain "x", and that output's first option must hold the print marker.
    if (!elementsOfKind<LMRModuleElementInputField>(module).isEmpty()) {
        EXPECT_TRUE(std::any_of(outputs.begin(), outputs.end(), [](const auto* output) {
            const auto answer = output->getOutputForUserInput(u"x"_s);
            return answer && answer->string().contains(u'x') &&
                   output->options().first().attributedString().string().contains(printMarker);
        })) << "no output echoes the learner's input";
    }
    // An output option may insert the learner's input at most once.
    for (const auto* output : outputs) {
        for (const auto& option : output->options())
            EXPECT_LE(option.attributedString().string().count(printMarker), 1)
                << option.attributedString().string().toStdString();
    }
    // A print element only passes in a module that also has an input field.
    EXPECT_TRUE(elementsOfKind<LMRModuleElementPrint>(module).isEmpty() ||
                !elementsOfKind<LMRModuleElementInputField>(module).isEmpty())
        << "a print marker in a block without input";
    for (const auto* text : elementsOfKind<LMRModuleElementText>(module)) {
        expectNoMarker(text->attributedString(), "text");
        checkWording(text->attributedString());
    }
    for (const auto* link : elementsOfKind<LMRModuleElementLink>(module)) {
        expectNoMarker(link->attributedString(), "link");
        checkWording(link->attributedString());
    }
}

} // namespace

// The course the application ships, read from the compiled-in bundle.
class ShippedCourseTest : public test::IsolatedTest {};

// This is an ASSERT rather than an EXPECT, so the test stops when the course is missing, before
// courses.first() is read.
TEST_F(ShippedCourseTest, EveryLessonOfTheOwnCourseParsesAndCanBeAnswered) {
    const auto courses =
        LMRUniversity::sharedUniversity().tutorialsWithIDs({GeneralConstants::swiftTutorialID()});
    ASSERT_EQ(courses.size(), 1) << "the catalogue has no course 127";
    bool anyLesson = false;
    // Titles are in sentence case, so none starts with a small letter (a keyword, say).
    const auto expectCapital = [](const QString& title) {
        EXPECT_TRUE(!title.isEmpty() && title.front().isUpper()) << title.toStdString();
    };
    for (const auto& chapter : courses.first()->chapters()) {
        expectCapital(chapter->title());
        for (const auto& lesson : chapter->lessonsAndChallenges()) {
            anyLesson = true;
            // Every failure inside the loop carries this lesson's file name.
            SCOPED_TRACE(lesson->lessonFileName().toStdString());
            expectCapital(lesson->title());
            const LMRModules modules = LMRLessonParser::modulesForLesson(*lesson);
            EXPECT_FALSE(modules.isEmpty()) << "no modules";
            for (const auto& module : modules)
                checkModule(*module);
        }
    }
    // Without this, a course whose chapters are all empty would check nothing and still pass.
    EXPECT_TRUE(anyLesson) << "course 127 has no lessons";
}
