/*
 * Drives the lesson player's flow through a recording presenter, delegate and analytics client,
 * and checks the exact screen calls, saved progress records and tracked events it produces. Each
 * test creates a flow for one fixture lesson, feeds it learner actions such as ticks, reorderings,
 * inline choices, code runs and banner drags, then reads the presenter's call log with take().
 * Because take() empties the log, each expectation covers only the calls since the previous one. A
 * fixed clock moved only by later() gives exact durations, a seeded random source fixes any random
 * choice, and the analytics backend is swapped in at setup and restored at teardown. Completions
 * handed to slide-out and continue animations are stored, so each test decides when those
 * animations end.
 */
#include "core/player/LessonFlow.h"

#include "core/achievements/Badge.h"
#include "core/analytics/AnalyticsBackends.h"
#include "core/analytics/AnalyticsService.h"
#include "core/analytics/ProductAnalyticsClient.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/ProgressService.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleElementText.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleOrdering.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/RandomSource.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

using namespace quillo;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace quillo::test {
// Names a planned view; defined with the assembly's tests.
QString describe(const ModuleViewPlan& view);
} // namespace quillo::test

namespace {

// The plain text of a module's text runs, to name it in the recorded calls.
QString textOf(const LMRModule* module) {
    // Banners can be shown with a null module; the placeholder keeps the log readable instead of
    // dereferencing null.
    if (!module)
        return u"(no text)"_s;
    QString text;
    // Only text runs add to the name; selections and other elements are skipped, so a module with
    // a gap is named by its surrounding text alone.
    for (const auto& element : module->elements()) {
        if (const auto* run = dynamic_cast<const LMRModuleElementText*>(element.get()))
            text += run->attributedString().string();
    }
    return text;
}

// Renders a plan as one log line: "setupModules", " reset" for a resetting plan, the described
// views joined by commas, then the optional solve-button title and option count. A reset plan with
// three views and two options reads "setupModules reset: text, code, output | options 2".
QString describe(const ModuleAssemblyPlan& plan) {
    QStringList views;
    for (const ModuleViewPlan& view : plan.views)
        views << test::describe(view);
    // With no views the join is empty, so a lesson without modules logs two spaces between the
    // colon and the bar part.
    QString text =
        u"setupModules"_s + (plan.reset ? u" reset"_s : QString()) + u": "_s + views.join(u", "_s);
    if (plan.solveButtonTitle)
        text += u" | solve button "_s + *plan.solveButtonTitle;
    // Only the number of selection options is logged, not their texts.
    if (plan.selectionOptions)
        text += u" | options %1"_s.arg(plan.selectionOptions->size());
    return text;
}

// The screen: every call the flow makes, in order, and the completions it hands over.
class RecordingPresenter final : public LessonPresenter {
public:
    // Each override below appends one line to calls in the order the flow makes the call; a few
    // also keep an argument for later checks.
    void setupProgressBar(qsizetype lessonCount, qsizetype solvedCount) override {
        calls << u"setupProgressBar %1 %2"_s.arg(lessonCount).arg(solvedCount);
    }
    void updateProgressBar(qsizetype solvedCount) override {
        calls << u"updateProgressBar %1"_s.arg(solvedCount);
    }
    // Keeps the whole plan as well as its description, so fields the description drops stay
    // available.
    void setupModules(const ModuleAssemblyPlan& plan) override {
        calls << describe(plan);
        plans << plan;
    }
    // The log holds only the count; the identifiers themselves are kept below.
    void hideConditionalModuleViews(const QStringList& moduleIdentifiers) override {
        calls << u"hideConditionalModuleViews %1"_s.arg(moduleIdentifiers.size());
        // Replaced on each call, so only the latest list of hidden modules remains.
        hiddenModules = moduleIdentifiers;
    }
    void setModuleInteraction(bool enabled) override {
        calls << u"setModuleInteraction %1"_s.arg(enabled);
    }
    void updateContentSize() override { calls << u"updateContentSize"_s; }
    void noteFocus() override { calls << u"noteFocus"_s; }
    void showBanner(BannerId banner, LessonFeedbackBannerType type,
                    const std::shared_ptr<const LMRModule>& module) override {
        // Built once; types.at throws std::out_of_range for an unlisted banner type, failing the
        // test rather than logging an empty name.
        static const std::map<LessonFeedbackBannerType, QString> types{
            {LessonFeedbackBannerType::correct, u"correct"_s},
            {LessonFeedbackBannerType::wrong, u"wrong"_s},
            {LessonFeedbackBannerType::challengeWrong, u"challengeWrong"_s}};
        // Logs banner id, type and module text, for example "showBanner 1 wrong: Look for the
        // keyword let.".
        calls << u"showBanner %1 %2: %3"_s.arg(banner).arg(types.at(type), textOf(module.get()));
    }
    void setBannerOffset(BannerId banner, double offset) override {
        calls << u"setBannerOffset %1 %2"_s.arg(banner).arg(offset);
    }
    void snapBannerBack(BannerId banner) override { calls << u"snapBannerBack %1"_s.arg(banner); }
    // The completion is stored per banner and not run, so a slide-out stays in progress until
    // finishSlideOut; a second slide-out of the same banner replaces the earlier completion.
    void slideOutBanner(BannerId banner, std::function<void()> completion) override {
        calls << u"slideOutBanner %1"_s.arg(banner);
        slideOuts[banner] = std::move(completion);
    }
    void removeBanner(BannerId banner) override { calls << u"removeBanner %1"_s.arg(banner); }
    void setSolveButtonEnabled(bool enabled) override {
        calls << u"setSolveButtonEnabled %1"_s.arg(enabled);
    }
    void disableBottomBars() override { calls << u"disableBottomBars"_s; }
    void hideBottomBars() override { calls << u"hideBottomBars"_s; }
    void showCorrectAnswers() override { calls << u"showCorrectAnswers"_s; }
    // Only the user input goes into the log; the card's identifier is collected in outputCards so
    // tests can check where output went.
    void showOutputWithUserInput(const QString& card, const QString& input) override {
        calls << u"showOutputWithUserInput "_s + input;
        outputCards << card;
    }
    // The option is logged by its number, so the selection tests expect
    // "showOutputWithSelectionOption 1" for their right choice.
    void showOutputWithSelectionOption(const QString& card,
                                       const LMRModuleElementSelectionOption& option) override {
        calls << u"showOutputWithSelectionOption %1"_s.arg(option.number());
        outputCards << card;
    }
    void hideOutput(const QString& card) override {
        calls << u"hideOutput"_s;
        outputCards << card;
    }
    void setSelectionText(const StyledText& text) override {
        calls << u"setSelectionText "_s + text.string();
    }
    void wiggleOptions() override { calls << u"wiggleOptions"_s; }
    void endEditing() override { calls << u"endEditing"_s; }
    // Logs only how many badges are shown in one screen.
    void presentBadges(const QList<std::shared_ptr<Badge>>& badges) override {
        calls << u"presentBadges %1"_s.arg(badges.size());
    }
    // Stored like a slide-out; tests call continueAnimation themselves to let the flow navigate
    // onward.
    void startContinueAnimation(std::function<void()> completion) override {
        calls << u"startContinueAnimation"_s;
        continueAnimation = std::move(completion);
    }
    // Logs closing the screen; nothing else is kept.
    void pop() override { calls << u"pop"_s; }

    // The calls since the last look, which forgets them.
    QStringList take() { return std::exchange(calls, {}); }
    // Ends the slide-out of that banner.
    void finishSlideOut(BannerId banner) { slideOuts.at(banner)(); }

    // Emptied by take() in tests and by clear() in the fixture's open().
    QStringList calls;
    // Every plan passed to setupModules, in order; never emptied.
    QList<ModuleAssemblyPlan> plans;
    QStringList hiddenModules;
    // The code modules named by every output call, in order.
    QStringList outputCards;
    // Completions stay in the map after running, so finishing the same banner twice runs its
    // completion again.
    std::map<BannerId, std::function<void()>> slideOuts;
    std::function<void()> continueAnimation;
};

// Records the navigation the flow asks for, with the QObject passed as sender, which the tests
// compare with the fixture's screen.
class RecordingDelegate final : public LessonViewControllerDelegate {
public:
    // lessonId() is dereferenced, so every lesson the flow starts is expected to carry an id.
    void startLesson(const std::shared_ptr<LMRLesson>& lesson, QObject* from,
                     bool animated) override {
        calls << u"startLesson %1 animated %2"_s.arg(*lesson->lessonId()).arg(animated);
        senders << from;
    }
    void showChapterEndFor(const std::shared_ptr<LMRChapter>& chapter, QObject* from) override {
        calls << u"showChapterEndFor %1"_s.arg(*chapter->chapterId());
        senders << from;
    }
    QStringList calls;
    QList<QObject*> senders;
};

// Captures tracked events with their own properties; the other client members are stubs that
// return empty values.
class RecordingAnalytics final : public ProductAnalyticsClient {
public:
    void track(const QString& event, const QVariantMap& properties) override {
        // Only what the lesson screen adds; the default properties are the service's concern.
        QVariantMap own = properties;
        // Removes every key of the service's default properties, so the tests' expected maps list
        // only lesson-screen properties; a lesson property sharing a default key would vanish too.
        for (const QString& key : AnalyticsService::defaultEventProperties().keys())
            own.remove(key);
        events.append({event, own});
    }
    // Drops the callback without calling it.
    void joinExperiments(std::function<void()>) override {}
    std::optional<qint64> switchValue(const QString&) const override { return std::nullopt; }
    QString distinctId() const override { return {}; }
    void createAlias(const QString&, const QString&) override {}
    void peopleSet(const QString&, const QString&) override {}
    void identify(const QString&) override {}

    // Event names in the order they were tracked, for checking which events fired and how often.
    QStringList names() const {
        QStringList result;
        for (const auto& event : events)
            result << event.first;
        return result;
    }
    // Each entry pairs the event name with its properties after the defaults are stripped.
    QList<std::pair<QString, QVariantMap>> events;
};

// A level-1 badge with only its identifier set; the pending-badge test compares by shared_ptr
// identity, so the returned pointer itself must be kept.
std::shared_ptr<Badge> badge(const QString& identifier) {
    auto made = std::make_shared<Badge>();
    made->setIdentifier(identifier);
    made->setLevel(1);
    return made;
}

} // namespace

// The lessons of tests/fixtures/player, course 700 (version 3). Chapter 70: 0 multiple choice,
// 1 ordering, 2 inline selection with an output, 3 code input with an output, 4 text input,
// 5 no exercise, 6 no modules; challenges 7 multiple choice and 8 inline selection. Chapter 71
// follows.
class LessonFlowTest : public test::IsolatedTest {
protected:
    // The order matters: the fixture bundle must be in place before lesson() looks lessons up, and
    // the clock, random source and analytics recorder must be installed before any flow is
    // created.
    void SetUp() override {
        IsolatedTest::SetUp();
        useFixtureBundle(u"player"_s);
        // Every duration the flow reports comes from this fixed clock.
        Clock::setCurrent(clock);
        RandomSource::setCurrent(std::make_shared<SeededRandomSource>(7));
        // Routes the flow's track calls to the recorder.
        AnalyticsBackends::current().productAnalytics = analytics;
    }
    void TearDown() override {
        // Puts the local backends back before the base teardown, so the recorder does not stay
        // installed for later tests.
        AnalyticsBackends::current() = AnalyticsBackends::local();
        IsolatedTest::TearDown();
    }

    // Items index lessonsAndChallenges, so challenges follow the lessons of a chapter: with the
    // default chapter, item 7 is the first challenge.
    static std::shared_ptr<LMRLesson> lesson(qsizetype item, qsizetype chapter = 0) {
        // The fixture course is the university's first tutorial.
        const auto& course = LMRUniversity::sharedUniversity().allTutorials().first();
        return course->chapters()[chapter]->lessonsAndChallenges()[item];
    }

    // The lesson's screen, loaded; the calls of the load are forgotten.
    std::shared_ptr<LessonFlow> open(qsizetype item) {
        // The presenter goes in by reference and the screen by pointer; both are fixture members
        // that live for the whole test.
        auto flow = LessonFlow::create(lesson(item), presenter, &screen);
        // The delegate is set before loading; tests that must see no navigation create their flows
        // directly instead.
        flow->setDelegate(delegate);
        flow->viewDidLoad();
        // clear() rather than take(): the load's calls are dropped, so a test's first expectation
        // starts at its first action.
        presenter.calls.clear();
        return flow;
    }

    // Returns the first module of that dynamic type among the flow's modules.
    template <typename Module> static const Module& moduleOf(const LessonFlow& flow) {
        for (const auto& module : flow.modules()) {
            if (const auto* found = dynamic_cast<const Module*>(module.get()))
                return *found;
        }
        // A lesson without that module fails the test with this exception.
        throw std::logic_error("no such module");
    }

    // The multiple-choice option with that text, as the module holds it.
    static const LMRModuleMultipleChoiceOption& option(const LessonFlow& flow,
                                                       const QString& text) {
        const auto& options = moduleOf<LMRModuleMultipleChoice>(flow).options();
        // Matches on exact plain text, so options are named by what the learner reads.
        return *std::find_if(options.begin(), options.end(), [&](const auto& option) {
            return option.attributedString().string() == text;
        });
    }

    // The inline-selection option with that text.
    static LMRModuleElementSelectionOption choice(const LessonFlow& flow, const QString& text) {
        // Searches every module's selection elements and returns a copy of the first option whose
        // text matches exactly; "Hello" and "\"Hello\"" are told apart only by their quotes.
        for (const auto& module : flow.modules()) {
            for (const auto& element : module->elements()) {
                if (const auto* selection =
                        dynamic_cast<const LMRModuleElementSelection*>(element.get())) {
                    for (const auto& option : selection->options()) {
                        if (option.attributedString().string() == text)
                            return option;
                    }
                }
            }
        }
        throw std::logic_error("no such option");
    }

    // Reads straight from the default progress database, so it shows what the flow saved; tests
    // expect it empty before any solve.
    static QList<LessonProgress> records() {
        return ProgressDatabase::defaultDatabase().allProgresses();
    }

    // The properties of the events of that name, in order.
    QList<QVariantMap> events(const QString& name) const {
        // Filters the recorded events by name, keeping track order.
        QList<QVariantMap> found;
        for (const auto& event : analytics->events) {
            if (event.first == name)
                found << event.second;
        }
        return found;
    }

    // Moves the fixed clock forward; later(42500ms) before a solve yields a duration of 42.5.
    void later(std::chrono::milliseconds elapsed) { clock->setNow(clock->now() + elapsed); }

    // A fixed starting instant; the clock moves only when later() advances it.
    const std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(Instant{std::chrono::seconds(1700000000)});
    const std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    const std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    RecordingPresenter presenter;
    // Passed to every flow and expected back from the delegate as the sender.
    QObject screen;
};

// A multiple-choice lesson with no tick yet starts with the button disabled; the progress bar
// counts the chapter's nine items, lessons 0 to 6 and challenges 7 and 8, none solved.
TEST_F(LessonFlowTest, LoadTakesTheFeedbackModulesAndStartsWithTheSolveButtonDisabled) {
    auto flow = LessonFlow::create(lesson(0), presenter, &screen);
    flow->viewDidLoad();

    EXPECT_EQ(presenter.take(),
              (QStringList{u"setupModules: text, choice | solve button Solve"_s,
                           u"setSolveButtonEnabled 0"_s, u"setupProgressBar 9 0"_s}));
    // An answer is still needed, so the lesson waits at its start status.
    EXPECT_TRUE(flow->actionRequired());
    EXPECT_EQ(flow->status(), LessonStatus::start);
    EXPECT_EQ(textOf(flow->correctModule().get()), u"Both lines start with let."_s);
    EXPECT_EQ(textOf(flow->wrongModule().get()), u"Look for the keyword let."_s);
    // Text, choice and the code shown after a right answer stay in the column.
    EXPECT_EQ(flow->modules().size(), 3);
    // A multiple-choice lesson is answered through the solve button.
    EXPECT_EQ(flow->placedBottomBar(), ModuleAssembly::BottomBar::solveButton);
}

// A lesson with nothing to answer is right from the start: status correct and one attempt before
// any press.
TEST_F(LessonFlowTest, ALessonWithoutExerciseShowsItsCorrectModulesAndIsSavedOnContinue) {
    auto flow = LessonFlow::create(lesson(5), presenter, &screen);
    flow->setDelegate(delegate);
    flow->viewDidLoad();

    // The wrong-only text is not taken as feedback and never shown; the code's card shows its
    // output at once.
    EXPECT_EQ(
        presenter.take(),
        (QStringList{u"setupModules: text, code, output showing, web | solve button Continue"_s,
                     u"setupProgressBar 9 0"_s}));
    // No answer is needed, so the button only continues.
    EXPECT_FALSE(flow->actionRequired());
    EXPECT_EQ(flow->status(), LessonStatus::correct);
    EXPECT_EQ(flow->attempts(), 1);
    EXPECT_EQ(flow->modules().size(), 4);

    // Twelve seconds pass before the press, which the saved record reports as duration 12.
    later(12s);
    flow->buttonPressed();
    // The press both saves and starts continuing: the bar counts the lesson, the bars hide and the
    // animation begins.
    EXPECT_EQ(presenter.take(), (QStringList{u"updateProgressBar 1"_s, u"hideBottomBars"_s,
                                             u"startContinueAnimation"_s}));
    // The record is written at the press, before the animation ends.
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].lessonId(), 7006);
    EXPECT_EQ(records()[0].tries(), 1);
    EXPECT_EQ(records()[0].duration(), 12.0);

    // Ending the animation makes the flow ask the delegate for the next item, not animated, with
    // the screen as sender.
    presenter.continueAnimation();
    EXPECT_EQ(delegate->calls, QStringList{u"startLesson 7007 animated 0"_s});
    EXPECT_EQ(delegate->senders, QList<QObject*>{&screen});
}

// Even with no modules, a Continue solve button is placed.
TEST_F(LessonFlowTest, ALessonWithoutModulesStillGetsAContinueButton) {
    auto flow = LessonFlow::create(lesson(6), presenter, &screen);
    flow->viewDidLoad();
    EXPECT_EQ(presenter.take(), (QStringList{u"setupModules:  | solve button Continue"_s,
                                             u"setupProgressBar 9 0"_s}));
    EXPECT_TRUE(flow->modules().isEmpty());
    EXPECT_EQ(flow->placedBottomBar(), ModuleAssembly::BottomBar::solveButton);

    // Pressing it saves the lesson with one try.
    flow->buttonPressed();
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].tries(), 1);
}

// Only the exact set of correct options passes: missing one, adding a wrong one or ticking only
// the wrong one fails.
TEST_F(LessonFlowTest, MultipleChoiceNeedsEveryCorrectOptionAndNoOther) {
    const QString first = u"let pi = 3.14"_s;
    const QString second = u"let name = \"Ada\""_s;
    const QString wrong = u"var count = 0"_s;
    // Each case lists the options to tick and the status the press should give.
    const struct {
        QStringList ticks;
        LessonStatus expected;
    } cases[] = {
        {{first}, LessonStatus::wrong},
        {{first, second}, LessonStatus::correct},
        {{first, second, wrong}, LessonStatus::wrong},
        {{wrong}, LessonStatus::wrong},
        // The button stays disabled without a tick; judged anyway, an empty choice passes.
        {{}, LessonStatus::correct},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks.join(u" + "_s).toStdString());
        // A fresh flow per case, so ticks from earlier cases do not carry over.
        auto flow = open(0);
        for (const QString& tick : c.ticks)
            flow->selectedOption(option(*flow, tick));
        flow->buttonPressed();
        EXPECT_EQ(flow->status(), c.expected);
    }
}

// Ticking enables the solve button and removing the last tick disables it again.
TEST_F(LessonFlowTest, TicksDriveTheSolveButtonAndAWrongAnswerCanBeRetried) {
    auto flow = open(0);
    const auto& first = option(*flow, u"let pi = 3.14"_s);
    const auto& second = option(*flow, u"let name = \"Ada\""_s);

    // Select, deselect and select give enabled, disabled, enabled.
    flow->selectedOption(first);
    flow->deselectedOption(first);
    flow->selectedOption(first);
    EXPECT_EQ(presenter.take(),
              (QStringList{u"setSolveButtonEnabled 1"_s, u"setSolveButtonEnabled 0"_s,
                           u"setSolveButtonEnabled 1"_s}));

    // Wrong: only the banner's text; no module view is rebuilt and nothing is saved.
    flow->buttonPressed();
    // A wrong press logs focus and a wrong banner only.
    EXPECT_EQ(presenter.take(),
              (QStringList{u"noteFocus"_s, u"showBanner 1 wrong: Look for the keyword let."_s}));
    EXPECT_TRUE(records().isEmpty());

    // Changing the answer hides the banner.
    flow->selectedOption(second);
    // Changing a tick slides the wrong banner out before the button state is updated.
    EXPECT_EQ(presenter.take(), (QStringList{u"slideOutBanner 1"_s, u"setSolveButtonEnabled 1"_s}));

    // Right: the answers are marked, the correct-only code appears, and the record is written
    // (and observed) before the banner shows.
    later(30s);
    // Thirty seconds pass between load and the right press.
    flow->buttonPressed();
    EXPECT_EQ(
        presenter.take(),
        (QStringList{u"noteFocus"_s, u"showCorrectAnswers"_s,
                     u"setupModules: text again, choice again, code"_s, u"updateProgressBar 1"_s,
                     u"removeBanner 1"_s, u"showBanner 2 correct: Both lines start with let."_s}));
    // One record with two tries: the wrong attempt and the right one.
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].tries(), 2);
    EXPECT_EQ(records()[0].tutorialId(), 700);
    EXPECT_EQ(records()[0].tutorialVersion(), 3);

    // A later answer in the same screen saves nothing more.
    flow->deselectedOption(second);
    // The screen is already solved, so this press writes no second record.
    flow->buttonPressed();
    EXPECT_EQ(records().size(), 1);
}

// A slide-out that ends late must not remove a newer banner.
TEST_F(LessonFlowTest, ABannerThatFinishesSlidingOutRemovesOnlyItself) {
    auto flow = open(0);
    // Wrong answer first, then a changed tick and a second wrong press.
    flow->selectedOption(option(*flow, u"var count = 0"_s));
    flow->buttonPressed();
    flow->selectedOption(option(*flow, u"let pi = 3.14"_s));
    flow->buttonPressed();
    // The second press removes banner 1 at once even though its slide-out never finished, then
    // shows banner 2.
    EXPECT_EQ(presenter.take(), (QStringList{u"setSolveButtonEnabled 1"_s, u"noteFocus"_s,
                                             u"showBanner 1 wrong: Look for the keyword let."_s,
                                             u"slideOutBanner 1"_s, u"setSolveButtonEnabled 1"_s,
                                             u"noteFocus"_s, u"removeBanner 1"_s,
                                             u"showBanner 2 wrong: Look for the keyword let."_s}));

    // The first banner's slide-out ends after the second banner came in.
    presenter.finishSlideOut(1);
    // Only the late removal of banner 1 is logged, and the flow still treats banner 2 as the
    // current one.
    EXPECT_EQ(presenter.take(), QStringList{u"removeBanner 1"_s});
    EXPECT_EQ(flow->bannerView(), BannerId(2));

    // Deselecting slides banner 2 out; its completion removes it and clears the current banner.
    flow->deselectedOption(option(*flow, u"let pi = 3.14"_s));
    presenter.finishSlideOut(2);
    EXPECT_EQ(presenter.take(), (QStringList{u"slideOutBanner 2"_s, u"setSolveButtonEnabled 1"_s,
                                             u"removeBanner 2"_s}));
    EXPECT_EQ(flow->bannerView(), std::nullopt);
}

// Every press on an ordering is judged on the last order reported, and each press counts as an
// attempt.
TEST_F(LessonFlowTest, OrderingIsJudgedOnTheCurrentOrderAndCountsEveryAttempt) {
    auto flow = LessonFlow::create(lesson(1), presenter, &screen);
    flow->viewDidLoad();
    // Loaded directly, so the load calls are still in the log; the disabled button is checked
    // among them.
    EXPECT_TRUE(presenter.take().contains(u"setSolveButtonEnabled 0"_s));

    // The order shown at load; the correct order is the same items sorted by ascending position.
    const QList<LMRModuleOrderingItem> shown = moduleOf<LMRModuleOrdering>(*flow).items();
    QList<LMRModuleOrderingItem> correct = shown;
    std::sort(correct.begin(), correct.end(),
              [](const auto& a, const auto& b) { return a.position() < b.position(); });

    // Reporting an order, even the unchanged one, enables the solve button.
    flow->itemsOrderUpdated(shown);
    flow->buttonPressed();
    // The same wrong order again is judged again and counts as a second attempt.
    flow->itemsOrderUpdated(shown);
    flow->buttonPressed();
    // The sorted order is right on the third press, 42.5 seconds after the load.
    flow->itemsOrderUpdated(correct);
    later(42500ms);
    flow->buttonPressed();
    // Each wrong press replaces the previous banner; the right one rebuilds the modules, counts
    // the lesson and shows the correct banner.
    EXPECT_EQ(presenter.take(),
              (QStringList{u"setSolveButtonEnabled 1"_s, u"noteFocus"_s,
                           u"showBanner 1 wrong: A value must exist before it changes."_s,
                           u"slideOutBanner 1"_s, u"setSolveButtonEnabled 1"_s, u"noteFocus"_s,
                           u"removeBanner 1"_s,
                           u"showBanner 2 wrong: A value must exist before it changes."_s,
                           u"slideOutBanner 2"_s, u"setSolveButtonEnabled 1"_s, u"noteFocus"_s,
                           u"setupModules: text again, ordering again"_s, u"updateProgressBar 1"_s,
                           u"removeBanner 2"_s,
                           u"showBanner 3 correct: The value changes before it is printed."_s}));
    ASSERT_EQ(records().size(), 1);
    // Three tries: two wrong presses and the right one.
    EXPECT_EQ(records()[0].tries(), 3);

    // Continuing tracks finish_lesson with the same attempts and the duration in seconds.
    flow->continueButtonPressed();
    const auto finished = events(u"finish_lesson"_s);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0].value(u"attempts"_s), 3);
    EXPECT_EQ(finished[0].value(u"duration"_s), 42.5);
}

// An inline choice is judged as soon as it is made, without a solve button.
TEST_F(LessonFlowTest, AWrongInlineChoiceShowsItsModulesAndADraggedBannerResetsTheGap) {
    auto flow = open(2);
    // A wrong choice adds the wrong-only text to the rebuilt modules and shows the wrong banner;
    // nothing is saved.
    flow->optionWasSelected(choice(*flow, u"Hello"_s));
    EXPECT_EQ(presenter.take(),
              (QStringList{u"noteFocus"_s, u"setSelectionText Hello"_s,
                           u"setupModules: text again, code again, output again, text"_s,
                           u"showBanner 1 wrong: Not quite: text needs quotes."_s}));
    EXPECT_EQ(flow->status(), LessonStatus::wrong);
    EXPECT_TRUE(records().isEmpty());

    // Down by a third of the banner's height and back; upwards leaves it at rest.
    flow->userSwippedWithRecognizer({BannerPan::State::changed, 30, 120});
    // Moves of 30 and -10 on a banner 120 high: only the downward move sets an offset.
    flow->userSwippedWithRecognizer({BannerPan::State::changed, -10, 120});
    // Ending at 40 is exactly a third of 120, not beyond it, so the banner snaps back; a cancelled
    // drag snaps back too.
    flow->userSwippedWithRecognizer({BannerPan::State::ended, 40, 120});
    flow->userSwippedWithRecognizer({BannerPan::State::cancelled, 20, 120});
    EXPECT_EQ(presenter.take(), (QStringList{u"setBannerOffset 1 30"_s, u"snapBannerBack 1"_s,
                                             u"snapBannerBack 1"_s}));

    // Further: dismissed, and the lesson goes back to the start with fresh views.
    flow->userSwippedWithRecognizer({BannerPan::State::ended, 41, 120});
    // Ending at 41 passes the third: the gap is reset with its two options and the banner slides
    // out.
    EXPECT_EQ(presenter.take(),
              (QStringList{u"setupModules reset: text, code, output | options 2"_s,
                           u"slideOutBanner 1"_s}));
    EXPECT_EQ(flow->status(), LessonStatus::start);

    // The right choice shows its output; the record counts both answers.
    flow->optionWasSelected(choice(*flow, u"\"Hello\""_s));
    // The right choice shows its option's output and is saved with two tries, the wrong choice
    // included.
    EXPECT_EQ(presenter.take(),
              (QStringList{u"noteFocus"_s, u"setSelectionText \"Hello\""_s,
                           u"showOutputWithSelectionOption 1"_s,
                           u"setupModules: text again, code again, output again"_s,
                           u"updateProgressBar 1"_s, u"removeBanner 1"_s,
                           u"showBanner 2 correct: Quotes make a string."_s}));
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].tries(), 2);
}

// With an empty gap, clearSelection only shakes the options.
TEST_F(LessonFlowTest, TappingTheGapShakesTheOptionsOrWithdrawsTheChoice) {
    auto flow = open(2);
    flow->clearSelection();
    EXPECT_EQ(presenter.take(), QStringList{u"wiggleOptions"_s});

    // A right choice, whose calls are dropped, then a tap on the filled gap.
    flow->optionWasSelected(choice(*flow, u"\"Hello\""_s));
    presenter.take();
    // Withdrawing the choice resets the gap, slides the banner out, hides the output and returns
    // to the start status.
    flow->clearSelection();
    EXPECT_EQ(presenter.take(),
              (QStringList{u"setupModules reset: text, code, output | options 2"_s,
                           u"slideOutBanner 1"_s, u"hideOutput"_s}));
    EXPECT_EQ(flow->status(), LessonStatus::start);

    // The gap is empty again, so the options shake as before.
    flow->clearSelection();
    EXPECT_EQ(presenter.take(), QStringList{u"wiggleOptions"_s});
}

// In a code-input lesson, any run is right; editing afterwards withdraws it.
TEST_F(LessonFlowTest, AnyRunIsRightAndAnEditWithdrawsIt) {
    auto flow = LessonFlow::create(lesson(3), presenter, &screen);
    flow->viewDidLoad();
    // No bar: the input is answered in its own view.
    EXPECT_EQ(presenter.take(),
              (QStringList{u"setupModules: text, code, output"_s, u"setupProgressBar 9 0"_s}));
    // No bottom bar: the run is started from the input view.
    EXPECT_EQ(flow->placedBottomBar(), ModuleAssembly::BottomBar::none);

    // The first run shows the output, ends editing, adds the correct-only code, counts the lesson
    // and shows the correct banner.
    flow->runCodeWith(u"Ada"_s);
    EXPECT_EQ(
        presenter.take(),
        (QStringList{u"noteFocus"_s, u"showOutputWithUserInput Ada"_s, u"endEditing"_s,
                     u"setupModules: text again, code again, output again, code"_s,
                     u"updateProgressBar 1"_s, u"showBanner 1 correct: Try another name."_s}));

    // The first edit hides output, hides the conditional module and the banner; the second edit
    // logs nothing since the lesson is already back at start.
    flow->textFieldDidChangeWithTextField();
    flow->textFieldDidChangeWithTextField();
    EXPECT_EQ(presenter.take(), (QStringList{u"hideOutput"_s, u"hideConditionalModuleViews 1"_s,
                                             u"updateContentSize"_s, u"slideOutBanner 1"_s}));
    // The hidden identifier is that of the flow's third module.
    EXPECT_EQ(presenter.hiddenModules, QStringList{flow->modules()[2]->identifier()});
    EXPECT_EQ(flow->status(), LessonStatus::start);

    // A second run shows the correct banner again but no progress update, since the lesson is
    // already saved.
    flow->runCodeWith(u"Grace"_s);
    EXPECT_EQ(presenter.take(),
              (QStringList{u"noteFocus"_s, u"showOutputWithUserInput Grace"_s, u"endEditing"_s,
                           u"setupModules: text again, code again, output again, code again"_s,
                           u"removeBanner 1"_s, u"showBanner 2 correct: Try another name."_s}));
    ASSERT_EQ(records().size(), 1);
    // One record with one try, though the lesson was run twice.
    EXPECT_EQ(records()[0].tries(), 1);
    // Every output goes to the card under the code module that holds the input.
    EXPECT_EQ(presenter.outputCards, QStringList(3, flow->modules()[1]->identifier()));
}

// An empty return is ignored and logs nothing.
TEST_F(LessonFlowTest, ReturnInATextInputRunsLikeTheRunButton) {
    auto flow = open(4);
    flow->returnWasPressed(QString());
    EXPECT_TRUE(presenter.take().isEmpty());

    // A non-empty answer is run and judged; "let" is right.
    flow->returnWasPressed(u"let"_s);
    EXPECT_EQ(presenter.take(),
              (QStringList{u"noteFocus"_s, u"endEditing"_s, u"setupModules: text again"_s,
                           u"updateProgressBar 1"_s, u"showBanner 1 correct: Yes: let."_s}));
    EXPECT_EQ(flow->status(), LessonStatus::correct);
}

// A challenge takes a single answer; a wrong one ends it.
TEST_F(LessonFlowTest, AChallengeTakesOneAnswerAndAFailedOneIsStoredWithoutTries) {
    auto flow = open(7);
    flow->selectedOption(option(*flow, u"var limit = 10"_s));
    flow->buttonPressed();
    // A wrong challenge answer shows the right answers, locks the modules and bars, leaves the bar
    // count at 0 and shows a challengeWrong banner.
    EXPECT_EQ(
        presenter.take(),
        (QStringList{u"setSolveButtonEnabled 1"_s, u"noteFocus"_s, u"showCorrectAnswers"_s,
                     u"setModuleInteraction 0"_s, u"disableBottomBars"_s, u"updateProgressBar 0"_s,
                     u"showBanner 1 challengeWrong: That one is a variable."_s}));
    // The failed challenge is still stored, with zero tries.
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].tries(), 0);

    // Nothing more is taken: no tick, no second solve, no drag, no dismissing key.
    flow->deselectedOption(option(*flow, u"var limit = 10"_s));
    // These later actions are all ignored, so the log stays empty and the status stays wrong.
    flow->selectedOption(option(*flow, u"let limit = 10"_s));
    flow->buttonPressed();
    flow->userSwippedWithRecognizer({BannerPan::State::ended, 500, 120});
    flow->dismissBanner();
    EXPECT_TRUE(presenter.take().isEmpty());
    EXPECT_EQ(flow->status(), LessonStatus::wrong);

    // Continuing moves on to the next item, challenge 8.
    flow->continueButtonPressed();
    presenter.continueAnimation();
    EXPECT_EQ(delegate->calls, QStringList{u"startLesson 7009 animated 0"_s});
    const auto finished = events(u"finish_lesson"_s);
    ASSERT_EQ(finished.size(), 1);
    // challenge_passed is the string "false", and attempts is 0 as in the record.
    EXPECT_EQ(finished[0].value(u"challenge_passed"_s), u"false"_s);
    EXPECT_EQ(finished[0].value(u"attempts"_s), 0);
}

// Solving the chapter's last item at once locks the screen and, on continue, asks for the chapter
// end.
TEST_F(LessonFlowTest, AChallengeSolvedAtOnceEndsTheChapterAndKeepsItsBanner) {
    auto flow = open(8);
    flow->optionWasSelected(choice(*flow, u"\"Hi\""_s));
    // The right choice locks the modules and bars and shows the correct banner, and the lesson is
    // saved with one try.
    EXPECT_EQ(presenter.take(),
              (QStringList{u"noteFocus"_s, u"setSelectionText \"Hi\""_s,
                           u"showOutputWithSelectionOption 1"_s,
                           u"setupModules: code again, output again"_s, u"setModuleInteraction 0"_s,
                           u"disableBottomBars"_s, u"updateProgressBar 1"_s,
                           u"showBanner 1 correct: Right."_s}));
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0].tries(), 1);

    // Dragging the banner away, or its Escape key, would reset the gap with no way to answer
    // again.
    flow->userSwippedWithRecognizer({BannerPan::State::ended, 500, 120});
    flow->dismissBanner();
    flow->optionWasSelected(choice(*flow, u"Hi"_s));
    flow->clearSelection();
    EXPECT_TRUE(presenter.take().isEmpty());

    // Continuing then finishes the animation; the delegate is asked for chapter 70's end rather
    // than a next lesson.
    flow->continueButtonPressed();
    presenter.continueAnimation();
    EXPECT_EQ(delegate->calls, QStringList{u"showChapterEndFor 70"_s});
    EXPECT_EQ(delegate->senders, QList<QObject*>{&screen});
    // challenge_passed is the string "true" for the solved challenge.
    EXPECT_EQ(events(u"finish_lesson"_s).value(0).value(u"challenge_passed"_s), u"true"_s);
}

// Once continuing has started, further continues, a close and new input are all ignored.
TEST_F(LessonFlowTest, ContinuingEndsTheLessonOnceAndIgnoresLaterInput) {
    auto flow = open(2);
    // A right inline choice, whose calls are dropped.
    flow->optionWasSelected(choice(*flow, u"\"Hello\""_s));
    presenter.take();

    // Bars hide, the banner slides out and the continue animation starts.
    flow->continueButtonPressed();
    // The gap is not rebuilt any more; the banner slides out under the fading column.
    EXPECT_EQ(presenter.take(), (QStringList{u"hideBottomBars"_s, u"slideOutBanner 1"_s,
                                             u"startContinueAnimation"_s}));
    EXPECT_TRUE(flow->startingNextLesson());

    // A second continue, a close, a choice and a tap all log nothing.
    flow->continueButtonPressed();
    flow->close();
    flow->optionWasSelected(choice(*flow, u"Hello"_s));
    flow->clearSelection();
    EXPECT_TRUE(presenter.take().isEmpty());
    // Only one finish_lesson is tracked: the ignored close tracks no close_lesson.
    EXPECT_EQ(analytics->names(), QStringList{u"finish_lesson"_s});

    // The stored animation still ends with the next lesson started.
    presenter.continueAnimation();
    EXPECT_EQ(delegate->calls, QStringList{u"startLesson 7004 animated 0"_s});
}

// With no delegate set, saving and continuing still run but nothing is navigated.
TEST_F(LessonFlowTest, WithoutADelegateTheFinishedLessonStays) {
    auto flow = LessonFlow::create(lesson(5), presenter, &screen);
    flow->viewDidLoad();
    flow->buttonPressed();
    presenter.continueAnimation();
    // The fixture delegate was never attached, so it records nothing.
    EXPECT_TRUE(delegate->calls.isEmpty());
}

// Pending badges are shown before continuing, one screen per batch.
TEST_F(LessonFlowTest, PendingBadgesAreShownBeforeTheLessonEnds) {
    User& user = *User::shared();
    user.insertPendingBadge(badge(u"first_lesson"_s));
    user.insertPendingBadge(badge(u"streak"_s));
    auto flow = open(5);

    // The press saves and counts the lesson, then shows both pending badges instead of the
    // continue animation.
    flow->buttonPressed();
    EXPECT_EQ(presenter.take(), (QStringList{u"updateProgressBar 1"_s, u"presentBadges 2"_s}));
    EXPECT_FALSE(flow->startingNextLesson());

    // A badge that arrives while the badge screen is up stays pending and gets its own screen.
    const auto arrived = badge(u"night_owl"_s);
    // A badge added while the badge screen is up.
    user.insertPendingBadge(arrived);
    // Dismissing clears the badges that were shown but keeps the new one, which gets a screen of
    // its own.
    flow->dismissed();
    EXPECT_EQ(user.pendingBadges(), QList<std::shared_ptr<Badge>>{arrived});
    EXPECT_EQ(presenter.take(), QStringList{u"presentBadges 1"_s});

    // With no badges left, dismissing starts the continue animation.
    flow->dismissed();
    EXPECT_TRUE(user.pendingBadges().isEmpty());
    EXPECT_EQ(presenter.take(), (QStringList{u"hideBottomBars"_s, u"startContinueAnimation"_s}));
    // finish_lesson is tracked once across the badge screens.
    EXPECT_EQ(analytics->names(), QStringList{u"finish_lesson"_s});
}

// Closing pops the screen, saves nothing and reports either completed or, for a challenge,
// challenge_passed.
TEST_F(LessonFlowTest, CloseReportsWhetherTheLessonWasCompletedAndSavesNothing) {
    // Each case names an item, whether to answer it right first, and the single property and value
    // its close event must carry.
    const struct {
        const char* name;
        qsizetype item;
        bool answerRight;
        QString key;
        QString value;
    } cases[] = {
        {"before any answer", 0, false, u"completed"_s, u"false"_s},
        {"after a right answer", 4, true, u"completed"_s, u"true"_s},
        {"a lesson without exercise", 5, false, u"completed"_s, u"true"_s},
        {"an unanswered challenge", 7, false, u"challenge_passed"_s, u"false"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases, so it is emptied per case.
        analytics->events.clear();
        auto flow = open(c.item);
        if (c.answerRight)
            flow->runCodeWith(u"let"_s);
        // Records made by earlier cases stay in the database, so the count before the close is
        // compared rather than zero.
        const qsizetype stored = records().size();
        presenter.take();

        flow->close();
        EXPECT_EQ(presenter.take(), QStringList{u"pop"_s});
        EXPECT_EQ(records().size(), stored);
        const auto closed = events(u"close_lesson"_s);
        ASSERT_EQ(closed.size(), 1);
        EXPECT_EQ(closed[0].value(c.key), c.value);
        // A close event carries only one of the two properties.
        EXPECT_FALSE(
            closed[0].contains(c.key == u"completed"_s ? u"challenge_passed"_s : u"completed"_s));
    }
}

// finish_lesson and close_lesson carry the lesson's ids, attempts, duration, challenge flag and
// module types.
TEST_F(LessonFlowTest, TheLessonEndEventCarriesTheLessonsFigures) {
    auto flow = open(0);
    flow->selectedOption(option(*flow, u"let pi = 3.14"_s));
    flow->selectedOption(option(*flow, u"let name = \"Ada\""_s));
    later(42500ms);
    // Both right options ticked, so one press solves it with one attempt after 42.5 seconds.
    flow->buttonPressed();
    flow->continueButtonPressed();

    // A second flow is opened on the ordering lesson and closed without answering.
    auto unsaved = open(1);
    unsaved->close();

    // Tracking order: the finish of the first flow, then the close of the second.
    ASSERT_EQ(analytics->names(), (QStringList{u"finish_lesson"_s, u"close_lesson"_s}));
    const QVariantMap finished = analytics->events[0].second;
    EXPECT_EQ(finished, (QVariantMap{{u"course_id"_s, 700},
                                     {u"course_version"_s, 3},
                                     {u"lesson_id"_s, 7001},
                                     {u"attempts"_s, 1},
                                     {u"duration"_s, 42.5},
                                     {u"is_challenge"_s, u"false"_s},
                                     {u"lesson_types"_s,
                                      QStringList{u"informative"_s, u"multiple_choice"_s}}}));
    // The finish duration is a double and the module types a string list.
    EXPECT_EQ(finished.value(u"duration"_s).typeId(), QMetaType::Double);
    EXPECT_EQ(finished.value(u"lesson_types"_s).typeId(), QMetaType::QStringList);

    const QVariantMap closed = analytics->events[1].second;
    // The close event of a flow closed with no time elapsed carries an int duration of 0.
    EXPECT_EQ(closed.value(u"duration"_s).typeId(), QMetaType::Int);
    EXPECT_EQ(closed.value(u"duration"_s), 0);
    EXPECT_EQ(closed.value(u"lesson_types"_s), (QStringList{u"informative"_s, u"ordering"_s}));
    EXPECT_EQ(closed.value(u"completed"_s), u"false"_s);
}

// The bar counts only the current chapter's items stored with at least one try, and recounts when
// progress is posted.
TEST_F(LessonFlowTest, TheProgressBarCountsTheChaptersSolvedItemsAndFollowsEveryCourse) {
    // Builds a progress record for the fixture course and version with the given lesson id and
    // tries.
    const auto stored = [](qint64 lessonId, qint64 tries) {
        LessonProgress progress;
        progress.setTutorialId(700);
        progress.setTutorialVersion(3);
        progress.setLessonId(lessonId);
        progress.setTries(tries);
        return progress;
    };
    // A solved lesson, a solved challenge, a failed challenge and another chapter's lesson.
    ProgressService::shared().addProgresses(
        {stored(7002, 1), stored(7008, 1), stored(7009, 0), stored(7101, 1)});

    auto flow = LessonFlow::create(lesson(0), presenter, &screen);
    flow->viewDidLoad();
    // 7002 and 7008 have a try and count; 7009 has zero tries and 7101 belongs to chapter 71, so
    // the count is 2.
    EXPECT_EQ(presenter.take().last(), u"setupProgressBar 9 2"_s);

    ProgressService::shared().addProgress(stored(7003, 2));
    // Posting tutorialProgress, even with a null tutorial, makes the flow recount: 7003 brings it
    // to 3.
    NotificationCenter::defaultCenter().post(NotificationsConstants::tutorialProgress(),
                                             std::shared_ptr<LMRTutorial>());
    EXPECT_EQ(presenter.take(), QStringList{u"updateProgressBar 3"_s});
}

// Appearing tracks one screen_view naming the lesson screen with the course and lesson ids.
TEST_F(LessonFlowTest, AppearingTracksTheLessonScreen) {
    auto flow = open(3);
    flow->viewDidAppear();
    ASSERT_EQ(analytics->events.size(), 1);
    EXPECT_EQ(analytics->events[0].first, u"screen_view"_s);
    EXPECT_EQ(analytics->events[0].second, (QVariantMap{{u"screen_name"_s, u"lesson"_s},
                                                        {u"course_id"_s, 700},
                                                        {u"lesson_id"_s, 7004},
                                                        {u"course_version"_s, 3}}));
    // The flow names "lesson" as its source screen.
    EXPECT_EQ(LessonFlow::sourceScreen(), u"lesson"_s);
}
