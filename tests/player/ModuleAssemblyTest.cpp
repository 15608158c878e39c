/*
 * Tests ModuleAssembly, which turns a lesson's modules and its status into a plan of views, and
 * LessonLayout's helpers for column widths, the bottom inset and the reader's scroll place. The
 * helpers at the top build text, code, selection and multiple-choice modules. views() flattens a
 * plan into strings such as "code again +8" through test::describe, so each expectation reads the
 * column from top to bottom. Within a test one ModuleAssembly takes several assemble calls in
 * turn: it remembers the views it has planned, so later calls mark them reused until a call passes
 * the reset flag. The last three tests call LessonLayout's static functions with fixed numbers.
 */
#include "core/player/ModuleAssembly.h"
#include "core/player/LessonLayout.h"

#include "core/content/LMRModuleCode.h"
#include "core/content/LMRModuleElementInputField.h"
#include "core/content/LMRModuleElementOutput.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleElementText.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleText.h"
#include "support/TestEnvironment.h"

#include <map>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace quillo::test {
// Names a planned view; defined below, and used by the lesson flow's tests too.
QString describe(const ModuleViewPlan& view);
} // namespace quillo::test

namespace {

// One text element per string, in the given order; an empty list gives a module with no inline
// elements.
LMRModuleElements elements(const QStringList& texts) {
    LMRModuleElements made;
    for (const QString& text : texts)
        made.append(std::make_shared<LMRModuleElementText>(StyledText(text)));
    return made;
}

// A paragraph module, always visible unless another visibility is given, holding one sentence by
// default.
std::shared_ptr<LMRModule> text(LMRModuleVisibility visibility = LMRModuleVisibilityAlways,
                                LMRModuleElements inlineElements = elements({u"Read me."_s})) {
    return std::make_shared<LMRModuleText>(std::move(inlineElements), visibility);
}

// An output element with a single option showing the given text; the card expectations below find
// it as the module's last element.
std::shared_ptr<LMRModuleElementOutput> output(const QString& shown) {
    return std::make_shared<LMRModuleElementOutput>(
        QList<LMRModuleElementOutputOption>{{StyledText(shown), 0}});
}

// A code module over the given inline elements, visible always unless told otherwise.
std::shared_ptr<LMRModule> code(LMRModuleElements inlineElements,
                                LMRModuleVisibility visibility = LMRModuleVisibilityAlways) {
    return std::make_shared<LMRModuleCode>(std::move(inlineElements), visibility);
}

// A gap whose two options become the options bar's two entries (checked as size 2 below); only "1"
// is marked true.
std::shared_ptr<LMRModuleElementSelection> selection() {
    return std::make_shared<LMRModuleElementSelection>(QList<LMRModuleElementSelectionOption>{
        {StyledText(u"1"_s), 1, true}, {StyledText(u"2"_s), 2, false}});
}

// A multiple-choice module with one option marked true and one false.
std::shared_ptr<LMRModule> multipleChoice() {
    return std::make_shared<LMRModuleMultipleChoice>(QList<LMRModuleMultipleChoiceOption>{
        {StyledText(u"yes"_s), true}, {StyledText(u"no"_s), false}});
}

// Each view as test::describe names it, with the space above it.
QStringList views(const ModuleAssemblyPlan& plan) {
    QStringList described;
    // Each entry is the description, then a plus and the space above the view, so the first view
    // reads "+0" and one 8 points below its neighbour reads "+8".
    for (const ModuleViewPlan& view : plan.views)
        described << u"%1 +%2"_s.arg(test::describe(view)).arg(view.spacingAbove);
    return described;
}

} // namespace

// "kind", with "again" when the view made earlier is shown again and "showing" for a card that
// shows its output at once. The lesson flow's tests name planned views the same way.
QString test::describe(const ModuleViewPlan& view) {
    // Built once; at() throws std::out_of_range for a kind missing here, so a new ModuleViewKind
    // needs a name before any plan holding it can be described.
    static const std::map<ModuleViewKind, QString> names{
        {ModuleViewKind::webView, u"web"_s},
        {ModuleViewKind::ordering, u"ordering"_s},
        {ModuleViewKind::multipleChoice, u"choice"_s},
        {ModuleViewKind::text, u"text"_s},
        {ModuleViewKind::code, u"code"_s},
        {ModuleViewKind::codeOutput, u"output"_s}};
    // Suffixes follow the kind in a fixed order: reuse first, then a fixed output.
    return names.at(view.kind) + (view.reuse ? u" again"_s : QString()) +
           (view.showFixedOutput ? u" showing"_s : QString());
}

class ModuleAssemblyTest : public test::IsolatedTest {};

TEST_F(ModuleAssemblyTest, ViewsAreMadeOncePerModuleAndRemadeOnlyByAReset) {
    // Only intro and exercise are always visible; hint shows after a wrong answer and praise after
    // a correct one, so each status yields a different column.
    const auto intro = text();
    const auto exercise = code({std::make_shared<LMRModuleElementText>(StyledText(u"print("_s)),
                                selection(), output(u"1"_s)});
    const auto hint = text(LMRModuleVisibilityWrong);
    const auto praise = code(elements({u"print(2)"_s}), LMRModuleVisibilityCorrect);
    const LMRModules modules{intro, exercise, hint, praise};
    ModuleAssembly assembly;

    // At the start with no reset, the hidden hint and praise get no view, and the exercise's
    // output gets a card 8 points below its code.
    const ModuleAssemblyPlan start = assembly.assemble(modules, LessonStatus::start, false, true);
    EXPECT_EQ(views(start), (QStringList{u"text +0"_s, u"code +0"_s, u"output +8"_s}));
    // The code view holds the gap, and the card carries the exercise's output element, the last of
    // its three.
    EXPECT_TRUE(start.views[1].holdsSelection);
    EXPECT_EQ(start.views[2].output, exercise->elements().last());
    // The exercise holds the selection and has an output, so its card is the one that waits for
    // the answer.
    EXPECT_EQ(assembly.answerOutputCard(), exercise->identifier());
    // A freshly made plan carries the gap's options for the bar, both of them.
    ASSERT_TRUE(start.selectionOptions);
    EXPECT_EQ(start.selectionOptions->size(), 2);
    // No solve button title here, unlike the lesson with a multiple-choice module further down.
    EXPECT_EQ(start.solveButtonTitle, std::nullopt);

    // A wrong answer adds its module after the card; a paragraph after a card stands apart.
    const ModuleAssemblyPlan wrong = assembly.assemble(modules, LessonStatus::wrong, false, true);
    EXPECT_EQ(views(wrong), (QStringList{u"text again +0"_s, u"code again +0"_s,
                                         u"output again +8"_s, u"text +8"_s}));
    // Reused views make no second options bar refresh.
    EXPECT_EQ(wrong.selectionOptions, std::nullopt);

    // A correct answer shows praise instead of the hint: the earlier views are reused and praise's
    // code view is new, 8 points below the card.
    const ModuleAssemblyPlan correct =
        assembly.assemble(modules, LessonStatus::correct, false, true);
    EXPECT_EQ(views(correct), (QStringList{u"text again +0"_s, u"code again +0"_s,
                                           u"output again +8"_s, u"code +8"_s}));

    // Resetting plans every view anew, none marked again, and hands the options bar its options
    // once more.
    const ModuleAssemblyPlan reset = assembly.assemble(modules, LessonStatus::start, true, true);
    EXPECT_TRUE(reset.reset);
    EXPECT_EQ(views(reset), (QStringList{u"text +0"_s, u"code +0"_s, u"output +8"_s}));
    EXPECT_TRUE(reset.selectionOptions);
    // Only the modules whose visibility depends on the answer are listed, in lesson order.
    EXPECT_EQ(assembly.conditionalModuleViews(modules),
              (QStringList{hint->identifier(), praise->identifier()}));
    EXPECT_EQ(assembly.lessonTypes(), (QSet<QString>{u"informative"_s, u"selection"_s}));
    // With a gap and no solve button, the options bar is the bottom bar placed.
    EXPECT_EQ(assembly.placedBottomBar(), ModuleAssembly::BottomBar::selectionOptions);
}

TEST_F(ModuleAssemblyTest, EveryCodeModuleWithAnOutputHasItsOwnCard) {
    // Code with text and an output but no input or gap, so nothing waits on its card.
    const auto example =
        code({std::make_shared<LMRModuleElementText>(StyledText(u"print(1)"_s)), output(u"1"_s)});
    const auto exercise = code({std::make_shared<LMRModuleElementInputField>(), output(u"a"_s)});
    // Shown only after a correct answer, and made of nothing but an output.
    const auto more = code({output(u"b"_s)}, LMRModuleVisibilityCorrect);
    const LMRModules modules{text(), example, exercise, more};
    ModuleAssembly assembly;

    // Only the exercise's card waits for the answer; the example shows its output at once.
    const ModuleAssemblyPlan start = assembly.assemble(modules, LessonStatus::start, false, true);
    // Each card follows its code at 8, and the exercise's code stands 8 below the example's card.
    EXPECT_EQ(views(start), (QStringList{u"text +0"_s, u"code +0"_s, u"output showing +8"_s,
                                         u"code +8"_s, u"output +8"_s}));
    // Views 2 and 4 are the two cards; each belongs to its own module and only the exercise's
    // waits.
    EXPECT_EQ(start.views[2].module, example);
    EXPECT_EQ(start.views[2].output, example->elements().last());
    EXPECT_FALSE(start.views[2].answerCard);
    EXPECT_EQ(start.views[4].module, exercise);
    EXPECT_TRUE(start.views[4].answerCard);
    EXPECT_EQ(assembly.answerOutputCard(), exercise->identifier());

    // A card made while an answer stands shows its output at once.
    const ModuleAssemblyPlan correct =
        assembly.assemble(modules, LessonStatus::correct, false, true);
    // The five earlier views come back reused, and the correct-only module adds a code view and a
    // card at the end.
    EXPECT_EQ(views(correct),
              (QStringList{u"text again +0"_s, u"code again +0"_s, u"output again +8"_s,
                           u"code again +8"_s, u"output again +8"_s, u"code +8"_s,
                           u"output showing +8"_s}));
    // The new card carries that module's own output element.
    EXPECT_EQ(correct.views[6].output, more->elements().last());

    const ModuleAssemblyPlan reset = assembly.assemble(modules, LessonStatus::start, true, true);
    // A reset plans exactly the start column again: the correct-only module drops out and no view
    // reads "again".
    EXPECT_EQ(views(reset), views(start));
}

TEST_F(ModuleAssemblyTest, TheAnswerCardIsTheExercisesOwnElseTheLessonsFirst) {
    // A factory, so each use gets its own input element.
    const auto input = [] { return std::make_shared<LMRModuleElementInputField>(); };
    const auto example = code({output(u"1"_s)});
    const auto gapWithOutput = code({selection(), output(u"2"_s)});
    const auto inputInText = text(LMRModuleVisibilityAlways, {input()});
    const auto laterCode = code({output(u"3"_s)});
    // Each case gives a lesson and the module whose card should wait for the answer, or nullptr
    // for none.
    const struct {
        const char* name;
        LMRModules modules;
        std::shared_ptr<LMRModule> answerCard;
    } cases[] = {
        {"the exercise's code has an output", {example, gapWithOutput}, gapWithOutput},
        {"the input stands in a paragraph", {inputInText, example, laterCode}, example},
        {"no input or selection", {multipleChoice(), example}, nullptr},
        {"no output anywhere", {code({input()})}, nullptr},
    };
    // In the second case the input sits in a paragraph, so no code module holds it, and the first
    // card in the lesson, the example's, waits rather than laterCode's. A lesson with no input or
    // selection, or with no output, gets no answer card.
    for (const auto& lesson : cases) {
        SCOPED_TRACE(lesson.name);
        // A fresh assembly per case, since example is shared between cases and a kept assembly
        // would plan its views as reused.
        ModuleAssembly assembly;
        const ModuleAssemblyPlan plan =
            assembly.assemble(lesson.modules, LessonStatus::start, false, true);
        EXPECT_EQ(assembly.answerOutputCard(), lesson.answerCard
                                                   ? std::optional(lesson.answerCard->identifier())
                                                   : std::nullopt);
        for (const ModuleViewPlan& view : plan.views) {
            if (view.kind != ModuleViewKind::codeOutput)
                continue;
            // Every card but the answer card shows its output at once; with nullptr expected no
            // module matches, so all cards show.
            EXPECT_EQ(view.answerCard, view.module == lesson.answerCard);
            EXPECT_EQ(view.showFixedOutput, !view.answerCard);
        }
    }
}

TEST_F(ModuleAssemblyTest, TheSolveButtonIsMadeOnceAndTheOptionsBarIsPlacedBeforeIt) {
    ModuleAssembly assembly;
    const auto gap = code({selection()});
    // The last module is a bare LMRModule with no elements, of no kind the assembly knows.
    const LMRModules modules{
        text(), multipleChoice(), gap,
        std::make_shared<LMRModule>(LMRModuleElements(), LMRModuleVisibilityAlways)};

    const ModuleAssemblyPlan first = assembly.assemble(modules, LessonStatus::start, false, true);
    // A module of no known kind gets no view and no lesson type.
    EXPECT_EQ(views(first), (QStringList{u"text +0"_s, u"choice +8"_s, u"code +8"_s}));
    // The first plan titles the solve button and still carries the gap's options.
    EXPECT_EQ(first.solveButtonTitle, u"Solve"_s);
    EXPECT_TRUE(first.selectionOptions);
    // The options bar is the bar placed, the solve button exists as well, and the multiple-choice
    // module is the one remembered.
    EXPECT_EQ(assembly.placedBottomBar(), ModuleAssembly::BottomBar::selectionOptions);
    EXPECT_TRUE(assembly.hasSolveButton());
    EXPECT_EQ(assembly.multipleChoiceModule(), modules[1]);
    EXPECT_EQ(assembly.lessonTypes(),
              (QSet<QString>{u"informative"_s, u"multiple_choice"_s, u"selection"_s}));

    // Even a reset does not title the button again: the title comes only once per assembly.
    const ModuleAssemblyPlan again = assembly.assemble(modules, LessonStatus::start, true, true);
    EXPECT_EQ(again.solveButtonTitle, std::nullopt);
}

TEST_F(ModuleAssemblyTest, ColumnWidthsFollowTheDevice) {
    const DeviceProfile phone = DeviceProfile::phone(414, 736);
    const DeviceProfile tablet = DeviceProfile::tablet();
    // A 414-wide phone gives a text view the full width and an output card 16 points less; on a
    // tablet both are 600.
    EXPECT_EQ(LessonLayout::moduleViewWidth(ModuleViewKind::text, phone), 414);
    EXPECT_EQ(LessonLayout::moduleViewWidth(ModuleViewKind::codeOutput, phone), 398);
    EXPECT_EQ(LessonLayout::moduleViewWidth(ModuleViewKind::text, tablet), 600);
    EXPECT_EQ(LessonLayout::moduleViewWidth(ModuleViewKind::codeOutput, tablet), 600);
}

// The cases fit one rule: with the keyboard down and a banner shown, the inset is the banner's
// height less the bar's, never below zero, plus 16. For example 200 − 84 + 16 = 132, 200 + 16 =
// 216 with no bar, and 16 once the banner is no higher than the bar. The keyboard up or no banner
// gives 0.
TEST_F(ModuleAssemblyTest, TheBottomInsetMakesRoomForTheBannerAboveTheBar) {
    const struct {
        const char* name;
        double keyboard;
        std::optional<double> banner;
        std::optional<double> bar;
        double inset;
    } cases[] = {
        {"a banner over the solve button bar", 0, 200, 84, 132},
        {"a banner without a bar", 0, 200, std::nullopt, 216},
        {"the keyboard up", 300, 200, 84, 0},
        {"no banner", 0, std::nullopt, 84, 0},
        {"a banner lower than the bar", 0, 60, 84, 16},
        {"a banner as high as the bar", 0, 84, 84, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LessonLayout::bottomContentInset(c.keyboard, c.banner, c.bar), c.inset);
    }
}

TEST_F(ModuleAssemblyTest, TheReadersPlaceIsTheViewAtTheTopAndHowFarIntoIt) {
    using Place = LessonLayout::ReadingPlace;
    // Each span is a view's top and height in the column; a place is a view index and the fraction
    // of that view scrolled past.
    const QList<LessonLayout::ColumnSpan> views{{0, 100}, {108, 50}, {158, 0}, {158, 200}};
    const struct {
        const char* name;
        double offset;
        Place place;
    } cases[] = {
        {"the top", 0, {0, 0}},
        {"halfway into the first view", 50, {0, 0.5}},
        {"the gap above a view is its start", 104, {1, 0}},
        {"halfway into the second view", 133, {1, 0.5}},
        {"an empty view is passed over", 158, {3, 0}},
        {"past the end", 1000, {3, 1}},
    };
    // Offset 133 is 25 into the second view (108, 50), so 0.5; 104 lies in the gap above it and
    // counts as its start. The zero-height third view at 158 is passed for the fourth, and 1000
    // clamps to the end of the last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LessonLayout::readingPlace(views, c.offset), c.place);
    }
    // With no views, any offset gives the default place.
    EXPECT_EQ(LessonLayout::readingPlace({}, 40), Place());

    // Wider, the views are shorter: the same place is further up.
    const QList<LessonLayout::ColumnSpan> wider{{0, 60}, {68, 30}, {98, 0}, {98, 120}};
    // offsetFor maps a place back onto new spans: 68 + 0.5 × 30 = 83, and the end of the last view
    // is 98 + 120 = 218; a missing index falls back to the last view's top, 98.
    EXPECT_EQ(LessonLayout::offsetFor({1, 0.5}, wider), 83);
    EXPECT_EQ(LessonLayout::offsetFor({3, 1}, wider), 218);
    EXPECT_EQ(LessonLayout::offsetFor({7, 0}, wider), 98) << "a view that is gone: the last one";
    EXPECT_EQ(LessonLayout::offsetFor({1, 0.5}, {}), 0);
}
