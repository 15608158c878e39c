/*
 * Checks the lesson model types: the visibility and identifiers of modules, how multiple-choice
 * options, inline selections and ordering items are shuffled through the current RandomSource, and
 * how output elements pick and style their answers. A scripted random source replaces the
 * process-wide one, so each shuffle's draws and the bounds it asked for can be checked exactly.
 * Small builders turn plain strings into options and items, and the last test checks every element
 * kind's description.
 */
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
#include "core/platform/RandomSource.h"
#include "support/Printers.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// Answers the draws it was given, in order, then always bound - 1 (which leaves a list as it is),
// and records every bound it was asked for.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(QList<quint32> draws = {}) : m_draws(std::move(draws)) {}
    // Each call logs its bound first, so a test can see how many draws a shuffle made even after
    // the scripted answers run out.
    quint32 uniform(quint32 bound) override {
        bounds.append(bound);
        return m_draws.isEmpty() ? bound - 1 : m_draws.takeFirst();
    }
    // Public so that tests can compare the whole sequence, for example {4, 3, 2} for one shuffle
    // of four options.
    QList<quint32> bounds;

private:
    QList<quint32> m_draws;
};

// Only the option whose text is A is correct.
QList<LMRModuleMultipleChoiceOption> choices(const QStringList& texts) {
    QList<LMRModuleMultipleChoiceOption> result;
    for (const QString& text : texts)
        result.append({StyledText(text), text == u"A"});
    return result;
}

// Each option's number is the list size before the append plus one, so the options are numbered 1,
// 2, 3 in file order; only A is correct.
QList<LMRModuleElementSelectionOption> selectionOptions(const QStringList& texts) {
    QList<LMRModuleElementSelectionOption> result;
    for (const QString& text : texts)
        result.append({StyledText(text), result.size() + 1, text == u"A"});
    return result;
}

// Item i gets position i, so the file order is the correct order and sorted positions read 0 to
// count - 1.
QList<LMRModuleOrderingItem> itemsInFileOrder(qsizetype count) {
    QList<LMRModuleOrderingItem> result;
    for (qsizetype i = 0; i < count; ++i)
        result.append({StyledText(QString::number(i)), i});
    return result;
}

// Works for any option type that has attributedString().
template <typename Option> QStringList textsOf(const QList<Option>& options) {
    QStringList result;
    for (const Option& option : options)
        result << option.attributedString().string();
    return result;
}

QList<qint64> positionsOf(const QList<LMRModuleOrderingItem>& items) {
    QList<qint64> result;
    for (const auto& item : items)
        result << item.position();
    return result;
}

// The style every output answer must have: the code font in the output colour.
TextAttributes outputStyle() {
    return {Font::code(), Color::lessonViewColorForOutput()};
}

} // namespace

class LessonModelTest : public test::IsolatedTest {
protected:
    // Makes the new source current and returns it, so its bounds can be read after the code under
    // test has drawn; a later call replaces it.
    std::shared_ptr<ScriptedRandomSource> script(QList<quint32> draws = {}) {
        auto source = std::make_shared<ScriptedRandomSource>(std::move(draws));
        RandomSource::setCurrent(source);
        return source;
    }
};

// Modules

TEST_F(LessonModelTest, AModuleKeepsItsElementsAndVisibilityAndGetsAnIdentifier) {
    // Two modules made one after the other must get uppercase UUID identifiers that differ, and
    // must keep the visibility they were given.
    const LMRModuleElements elements{std::make_shared<LMRModuleElementBreak>(),
                                     std::make_shared<LMRModuleElementInputField>()};
    const LMRModuleText text(elements, LMRModuleVisibilityWrong);
    const LMRModuleCode code({}, LMRModuleVisibilityCorrect);
    EXPECT_EQ(text.elements(), elements);
    EXPECT_EQ(text.visibility(), LMRModuleVisibilityWrong);
    EXPECT_EQ(code.visibility(), LMRModuleVisibilityCorrect);

    const QRegularExpression uuid(
        u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s);
    EXPECT_TRUE(uuid.match(text.identifier()).hasMatch()) << text.identifier().toStdString();
    EXPECT_TRUE(uuid.match(code.identifier()).hasMatch());
    EXPECT_NE(text.identifier(), code.identifier());
}

// Multiple-choice and ordering modules are always visible and have no inline elements; a web view
// keeps its given visibility and HTML.
TEST_F(LessonModelTest, ExerciseAndWebModulesHaveNoElements) {
    const LMRModuleMultipleChoice choice(choices({u"A"_s}));
    const LMRModuleOrdering ordering(itemsInFileOrder(2));
    const LMRModuleWebView web(u"<html>"_s, LMRModuleVisibilityCorrect);
    EXPECT_EQ(choice.visibility(), LMRModuleVisibilityAlways);
    EXPECT_EQ(ordering.visibility(), LMRModuleVisibilityAlways);
    EXPECT_EQ(web.visibility(), LMRModuleVisibilityCorrect);
    EXPECT_EQ(web.html(), u"<html>");
    EXPECT_TRUE(choice.elements().isEmpty());
    EXPECT_TRUE(ordering.elements().isEmpty());
    EXPECT_TRUE(web.elements().isEmpty());
}

// Shuffles

TEST_F(LessonModelTest, OptionsAreShuffledFromTheEndWithOneDrawPerPlace) {
    // i = 3 draws 0 (swap with the first), i = 2 draws 2 (stays), i = 1 draws 0 (swap).
    const QStringList expected{u"B"_s, u"D"_s, u"C"_s, u"A"_s};
    const QStringList file{u"A"_s, u"B"_s, u"C"_s, u"D"_s};

    // Against bounds 4, 3, 2 the draws 0, 2, 0 turn A B C D into D B C A, leave it, then give B D
    // C A. Both option types must end alike because they shuffle the same way.
    auto source = script({0, 2, 0});
    const LMRModuleMultipleChoice choice(choices(file));
    EXPECT_EQ(textsOf(choice.options()), expected);
    EXPECT_EQ(source->bounds, (QList<quint32>{4, 3, 2}));

    source = script({0, 2, 0});
    const LMRModuleElementSelection selection(selectionOptions(file));
    EXPECT_EQ(textsOf(selection.options()), expected);
    EXPECT_EQ(source->bounds, (QList<quint32>{4, 3, 2}));
}

// randomizeOptions returns a new shuffle and leaves options() as it was. With three options, draws
// 0 and 0 give A B C, then C B A, then B C A.
TEST_F(LessonModelTest, RandomizingGivesANewListAndKeepsTheCurrentOne) {
    // With no scripted draws every draw is bound - 1, so construction leaves A B C in file order.
    script();
    const LMRModuleMultipleChoice choice(choices({u"A"_s, u"B"_s, u"C"_s}));
    const LMRModuleElementSelection selection(selectionOptions({u"A"_s, u"B"_s, u"C"_s}));
    ASSERT_EQ(textsOf(choice.options()), (QStringList{u"A"_s, u"B"_s, u"C"_s}));

    script({0, 0});
    EXPECT_EQ(textsOf(choice.randomizeOptions()), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    EXPECT_EQ(textsOf(choice.options()), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    script({0, 0});
    EXPECT_EQ(textsOf(selection.randomizeOptions()), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    EXPECT_EQ(textsOf(selection.options()), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
}

// Lists of zero or one option are kept as they are, and the empty bounds list shows that nothing
// was drawn.
TEST_F(LessonModelTest, ShortOptionListsAreKeptWithoutDrawing) {
    const auto source = script();
    EXPECT_EQ(textsOf(LMRModuleMultipleChoice(choices({u"A"_s})).options()), QStringList{u"A"_s});
    EXPECT_TRUE(LMRModuleMultipleChoice({}).options().isEmpty());
    EXPECT_EQ(textsOf(LMRModuleElementSelection(selectionOptions({u"A"_s})).options()),
              QStringList{u"A"_s});
    EXPECT_TRUE(LMRModuleElementSelection({}).options().isEmpty());
    EXPECT_TRUE(source->bounds.isEmpty());
}

// For each of 100 seeds, two items always come out swapped and longer lists never start in the
// correct order.
TEST_F(LessonModelTest, OrderingIsNeverShownInTheCorrectOrder) {
    for (quint32 seed = 1; seed <= 100; ++seed) {
        RandomSource::setCurrent(std::make_shared<SeededRandomSource>(seed));
        EXPECT_EQ(positionsOf(LMRModuleOrdering(itemsInFileOrder(2)).items()),
                  (QList<qint64>{1, 0}));
        for (const qsizetype count : {3, 4, 6}) {
            const LMRModuleOrdering ordering(itemsInFileOrder(count));
            QList<qint64> positions = positionsOf(ordering.items());
            EXPECT_FALSE(LMRModuleOrdering::itemsInCorrectOrder(ordering.items()))
                << "seed " << seed << ", " << count << " items";
            // Sorting the positions shows that the shuffle neither lost nor repeated an item.
            std::sort(positions.begin(), positions.end());
            EXPECT_EQ(positions, positionsOf(itemsInFileOrder(count)));
        }
    }
}

TEST_F(LessonModelTest, AShuffleThatGivesTheCorrectOrderIsRepeated) {
    // The first shuffle keeps every item in place (draws 2 and 1); the second rotates them.
    const auto source = script({2, 1, 0, 0});
    const LMRModuleOrdering ordering(itemsInFileOrder(3));
    EXPECT_EQ(positionsOf(ordering.items()), (QList<qint64>{1, 2, 0}));
    EXPECT_EQ(source->bounds, (QList<quint32>{3, 2, 3, 2}));
}

// A source that always answers bound - 1 never moves anything, yet both the constructor and
// randomizeItems still return a wrong order.
TEST_F(LessonModelTest, ASourceThatNeverMovesAnythingStillEndsInAWrongOrder) {
    script();
    const LMRModuleOrdering ordering(itemsInFileOrder(3));
    EXPECT_FALSE(LMRModuleOrdering::itemsInCorrectOrder(ordering.items()));
    EXPECT_FALSE(LMRModuleOrdering::itemsInCorrectOrder(ordering.randomizeItems()));
}

// With one item or none there is no wrong order to reach, so the list is kept and nothing is
// drawn.
TEST_F(LessonModelTest, OneOrNoItemsKeepTheirOrder) {
    const auto source = script();
    const LMRModuleOrdering one(itemsInFileOrder(1));
    EXPECT_EQ(positionsOf(one.items()), QList<qint64>{0});
    EXPECT_TRUE(LMRModuleOrdering::itemsInCorrectOrder(one.items()));
    EXPECT_TRUE(LMRModuleOrdering({}).items().isEmpty());
    EXPECT_TRUE(source->bounds.isEmpty());
}

// An order is correct only when every position equals its index. {0, 0} fails at index 1, {0, 1,
// 3} at index 2, and {1} fails because a lone item must sit at 0; an empty list counts as correct.
TEST_F(LessonModelTest, TheOrderingCheckComparesEachPositionWithItsIndex) {
    const QList<std::pair<QList<qint64>, bool>> cases{
        {{}, true},         {{0}, true},  {{0, 1, 2}, true}, {{1, 0}, false},
        {{0, 2, 1}, false}, {{1}, false}, {{0, 0}, false},   {{0, 1, 3}, false},
    };
    for (const auto& [positions, correct] : cases) {
        QList<LMRModuleOrderingItem> items;
        for (const qint64 position : positions)
            items.append({StyledText(), position});
        EXPECT_EQ(LMRModuleOrdering::itemsInCorrectOrder(items), correct)
            << ::testing::PrintToString(positions);
    }
}

// Program output

TEST_F(LessonModelTest, OutputAnswersAreInTheCodeFontAndTheOutputColour) {
    // The option mixes a bold run in the keyword colour with an appended plain run. Both answers
    // must come back whole in the code font and output colour, while the stored option keeps its
    // own styles.
    StyledText mixed(u"Hello "_s, {Font::boldWithSize(16), Color::lessonViewColorForKeyword()});
    mixed.append(u"world"_s);
    const LMRModuleElementOutput output({{mixed, 0}, {StyledText(u"one"_s), 1}});
    EXPECT_EQ(output.getOutput(), StyledText(u"Hello world"_s, outputStyle()));
    EXPECT_EQ(output.getOutputForSelectionOptionWithNumber(1), StyledText(u"one"_s, outputStyle()));
    // The options themselves stay as they are.
    EXPECT_EQ(output.options().first().attributedString(), mixed);
}

// A number answers with the first option that carries it, in file order. A number with no option,
// or whose option has empty text, answers nullopt, and getOutput answers with the first option.
TEST_F(LessonModelTest, TheAnswerForASelectionIsTheFirstOptionWithItsNumber) {
    const LMRModuleElementOutput output({{StyledText(u"first two"_s), 2},
                                         {StyledText(u"one"_s), 1},
                                         {StyledText(u"second two"_s), 2},
                                         {StyledText(), 3}});
    EXPECT_EQ(output.getOutputForSelectionOptionWithNumber(2)->string(), u"first two");
    EXPECT_EQ(output.getOutputForSelectionOptionWithNumber(1)->string(), u"one");
    EXPECT_EQ(output.getOutputForSelectionOptionWithNumber(7), std::nullopt);
    EXPECT_EQ(output.getOutputForSelectionOptionWithNumber(3), std::nullopt);
    EXPECT_EQ(output.getOutput()->string(), u"first two");
}

// With no options, or with a first option whose text is empty, all three getters answer nullopt,
// even when a later option has text.
TEST_F(LessonModelTest, MissingOrEmptyOutputsAnswerNone) {
    const LMRModuleElementOutput none({});
    EXPECT_EQ(none.getOutput(), std::nullopt);
    EXPECT_EQ(none.getOutputForSelectionOptionWithNumber(0), std::nullopt);
    EXPECT_EQ(none.getOutputForUserInput(u"x"_s), std::nullopt);

    const LMRModuleElementOutput empty({{StyledText(), 0}, {StyledText(u"later"_s), 0}});
    EXPECT_EQ(empty.getOutput(), std::nullopt);
    EXPECT_EQ(empty.getOutputForSelectionOptionWithNumber(0), std::nullopt);
    EXPECT_EQ(empty.getOutputForUserInput(u"x"_s), std::nullopt);
}

// getOutputForUserInput uses the first option as a template and puts the input in place of its
// first <print/> marker. Text before the marker keeps its font and takes the output colour; the
// input and everything after take the full output style.
TEST_F(LessonModelTest, TheLearnersInputReplacesTheFirstMarker) {
    const TextAttributes templateStyle{Font::code(), Color::lessonViewColorForKeyword()};
    const TextAttributes boldWhite{Font::boldWithSize(16), Color::lessonViewColorForOutput()};
    StyledText marked(u"Hi "_s, {Font::boldWithSize(16), std::nullopt});
    marked.append(u"<print/>! <print/>"_s, templateStyle);

    struct Case {
        StyledText option;
        QString input;
        StyledText expected;
    };
    StyledText replaced(u"Hi "_s, boldWhite);
    replaced.append(u"Ada"_s, outputStyle());
    replaced.append(u"! <print/>"_s, outputStyle());
    StyledText emptied(u"Hi "_s, boldWhite);
    emptied.append(u"! <print/>"_s, outputStyle());
    // Without a marker the template is answered whole, in the output colour, fonts kept.
    const QList<Case> cases{
        {marked, u"Ada"_s, replaced},
        {marked, QString(), emptied},
        {StyledText(u"fixed"_s, {Font::boldWithSize(16), std::nullopt}), u"Ada"_s,
         StyledText(u"fixed"_s, boldWhite)},
    };
    for (const Case& c : cases) {
        // A second option is added so the cases show that only the first option serves as the
        // template.
        const LMRModuleElementOutput output({{c.option, 0}, {StyledText(u"other"_s), 0}});
        const auto answer = output.getOutputForUserInput(c.input);
        ASSERT_TRUE(answer);
        // Runs are compared as well as the string, so the right text in the wrong styles still
        // fails.
        EXPECT_EQ(answer->runs(), c.expected.runs()) << c.expected.string().toStdString();
        EXPECT_EQ(answer->string(), c.expected.string());
    }
}

// Descriptions

TEST_F(LessonModelTest, EveryElementKindDescribesItself) {
    // Each description is the class name, a colon and a bracketed summary: the text; the link text
    // and its address, or (null) without one; a fixed token for break, input and print; or a count
    // of options.
    const QList<std::pair<std::shared_ptr<LMRModuleElement>, QString>> cases{
        {std::make_shared<LMRModuleElementText>(StyledText(u"let x"_s)),
         u"LMRModuleElementText: [let x]"_s},
        {std::make_shared<LMRModuleElementLink>(StyledText(u"guide"_s),
                                                QUrl(u"https://quillo.app/guide"_s)),
         u"LMRModuleElementLink: [guide -> https://quillo.app/guide]"_s},
        {std::make_shared<LMRModuleElementLink>(StyledText(u"guide"_s), std::nullopt),
         u"LMRModuleElementLink: [guide -> (null)]"_s},
        {std::make_shared<LMRModuleElementInputField>(), u"LMRModuleElementInputField: [input]"_s},
        {std::make_shared<LMRModuleElementBreak>(), u"LMRModuleElementBreak: [<br>]"_s},
        {std::make_shared<LMRModuleElementPrint>(), u"LMRModuleElementPrint: [<print/>]"_s},
        {std::make_shared<LMRModuleElementSelection>(selectionOptions({u"A"_s, u"B"_s})),
         u"LMRModuleElementSelection: [2 options]"_s},
        {std::make_shared<LMRModuleElementOutput>(QList<LMRModuleElementOutputOption>{}),
         u"LMRModuleElementOutput: [0 options]"_s},
    };
    for (const auto& [element, description] : cases)
        EXPECT_EQ(element->description(), description);
}
