#include "ApplicationRunTest.h"

#include "gui/achievements/AchievementsViewController.h"
#include "gui/achievements/BadgeViewController.h"
#include "gui/kit/LMRAlertController.h"
#include "gui/player/SolveButtonView.h"
#include "gui/player/TextModuleLabelView.h"

#include "core/achievements/Badge.h"
#include "core/backend/User.h"
#include "core/platform/UserDefaults.h"

#include <QPointer>
#include <QTest>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// The whole application with real alerts, ended at a chosen moment of a transition.
class QuittingMidTransitionTest : public ApplicationRunTest {
protected:
    enum class Action { logOut, badgeOverALesson, composerPost, lessonLink, signUp, report, share };
    enum class Moment { sameTurn, halfway, afterItsEnd };
    enum class End { quit, destroyed };

    void SetUp() override {
        ApplicationRunTest::SetUp();
        AlertPresenter::setHook(nullptr);
    }

    // A learner of their own for each run, signed in as the run starts.
    void startSignedIn() {
        signIn(u"learner%1@example.com"_s.arg(++m_learners));
        start();
    }

    // Gets the application to where the action is one click away, with the animations of the
    // tests' shortest length.
    void prepare(Action action) {
        if (action == Action::signUp)
            return;
        startSignedIn();
        switch (action) {
        case Action::logOut:
            selectTab(3);
            tap(settingsRow(SettingsTable::Action::logout));
            settle();
            ASSERT_NE(qobject_cast<LMRAlertController*>(frontmost()), nullptr);
            break;
        case Action::badgeOverALesson: {
            LessonViewController* lesson = openLesson(0, 0);
            ASSERT_NE(lesson, nullptr);
            auto badge = std::make_shared<Badge>();
            badge->setIdentifier(u"first_lesson"_s);
            badge->setLevel(1);
            User::shared()->insertPendingBadge(badge);
            tap(lesson->solveButtonView()->button());
            settle();
            ASSERT_NE(qobject_cast<BadgeViewController*>(frontmost()), nullptr);
            break;
        }
        case Action::composerPost: {
            openSucceeds = false;
            selectTab(2);
            auto* achievements =
                qobject_cast<AchievementsViewController*>(tabs()->achievementsViewController());
            auto badge = std::make_shared<Badge>();
            badge->setIdentifier(u"streak"_s);
            badge->setLevel(1);
            badge->setIsCompleted(true);
            badge->setTitle(u"On a roll"_s);
            auto* screen = new BadgeViewController(badge);
            screen->setDelegate(achievements);
            achievements->presentViewController(screen, true);
            settle();
            tap(screen->findChild<QWidget*>(u"badgeShareButton"_s));
            settle();
            ASSERT_NE(frontmost(), nullptr);
            ASSERT_NE(frontmost()->findChild<QWidget*>(u"composePostButton"_s), nullptr);
            break;
        }
        case Action::lessonLink:
        case Action::report:
            ASSERT_NE(openLesson(0, 0), nullptr);
            break;
        case Action::share:
            selectTab(3);
            break;
        case Action::signUp:
            break;
        }
    }

    // The click; the controller whose transition it starts.
    QPointer<LMRViewController> click(Action action) {
        switch (action) {
        case Action::logOut:
        case Action::badgeOverALesson:
        case Action::composerPost: {
            QPointer<LMRViewController> closing = frontmost();
            const char* button = action == Action::logOut             ? "alertAction0"
                                 : action == Action::badgeOverALesson ? "badgeXButton"
                                                                      : "composePostButton";
            tap(closing->findChild<QWidget*>(QLatin1String(button)));
            return closing;
        }
        case Action::lessonLink: {
            auto* lesson = qobject_cast<LessonViewController*>(
                tabs()->viewControllers()[0]->topViewController());
            for (auto* label : lesson->findChildren<TextModuleLabelView*>()) {
                if (label->isLink()) {
                    lesson->columnView()->ensureWidgetVisible(label);
                    tap(label);
                    break;
                }
            }
            return lesson->presentedViewController();
        }
        case Action::report: {
            LMRViewController* lesson = tabs()->viewControllers()[0]->topViewController();
            tap(lesson->findChild<QWidget*>(u"reportButton"_s));
            return lesson->presentedViewController();
        }
        case Action::share:
            tap(settingsRow(SettingsTable::Action::shareApp));
            return tabs()->settingsViewController()->presentedViewController();
        case Action::signUp:
            // The launch is the click: the tab bar brings its sign-up as it first appears.
            UserDefaults::standard().setShowSignupUponLaunch(true);
            startSignedIn();
            // Cleared, so that the sign-up's completion shows when it runs.
            UserDefaults::standard().setShowSignupUponLaunch(false);
            return tabs()->presentedViewController();
        }
        return nullptr;
    }

    // What the action's completion did by now: a logout, the badge's dismissal told the lesson
    // (which takes the badges shown off the pending ones), a share page opened, the sign-up's
    // flag set again.
    int completionsRun(Action action) const {
        switch (action) {
        case Action::logOut:
            return User::shared()->identifier() ? 0 : 1;
        case Action::badgeOverALesson:
            return User::shared()->pendingBadges().isEmpty() ? 1 : 0;
        case Action::composerPost:
            return int(openedUrls.size());
        case Action::signUp:
            return UserDefaults::standard().showSignupUponLaunch() ? 1 : 0;
        case Action::lessonLink:
        case Action::report:
        case Action::share:
            break;
        }
        return 0;
    }

    qsizetype feedbackSent() const {
        return requestPaths().filter(u"/report"_s).size() +
               requestPaths().filter(u"/feedback"_s).size();
    }

private:
    int m_learners = 0;
};

} // namespace

// Quitting, or the application ending otherwise, at any moment of a transition a click started:
// what the transition would run at its end runs only if it ended before, no screen appears and
// nothing more is presented, no sheet sends anything, and the learner's own choice in an alert
// (Log out) is done all the same: the next start is signed out.
TEST_F(QuittingMidTransitionTest, EndingAtAnyMomentRunsNothingOfTheScreensThatGo) {
    const struct {
        Action action;
        const char* name;
        // Layers made from the click on: by the click itself, and by what its completion runs.
        int layersOfTheClick;
        int layersOfTheCompletion;
        // Whether the transition has a completion, and whether it runs even when cut short.
        bool completes;
        bool chosenByTheLearner;
    } actions[] = {
        {Action::logOut, "Log out in its alert", 0, 1, true, true},
        {Action::badgeOverALesson, "a badge closed over a lesson", 0, 0, true, false},
        {Action::composerPost, "Post in the composer without a browser", 0, 1, true, false},
        {Action::lessonLink, "a lesson's link", 1, 0, false, false},
        // Its layer comes with the launch, before the count begins.
        {Action::signUp, "the tab bar's sign-up", 0, 0, true, false},
        {Action::report, "the report sheet", 1, 0, false, false},
        {Action::share, "the share sheet", 1, 0, false, false},
    };
    const std::pair<Moment, const char*> moments[] = {{Moment::sameTurn, "in the same turn"},
                                                      {Moment::halfway, "halfway"},
                                                      {Moment::afterItsEnd, "after its end"}};
    const std::pair<End, const char*> ends[] = {{End::quit, "quit"},
                                                {End::destroyed, "application destroyed"}};
    for (const auto& row : actions) {
        for (const auto& [moment, momentName] : moments) {
            for (const auto& [how, endName] : ends) {
                SCOPED_TRACE(std::string(row.name) + ", " + momentName + ", " + endName);
                openedUrls.clear();
                openSucceeds = true;
                UserDefaults::standard().setShowSignupUponLaunch(false);
                prepare(row.action);
                ASSERT_FALSE(HasFatalFailure());
                const qsizetype sentBefore = feedbackSent();
                const int ranBefore = completionsRun(row.action);
                ASSERT_EQ(ranBefore, 0);
                {
                    DesignedAnimationDurations designed;
                    ManualAnimationClock clock;
                    std::optional<PresentationLayerCount> layers;
                    if (app)
                        layers.emplace(&app->window());
                    const QPointer<LMRViewController> moving = click(row.action);
                    if (!layers)
                        layers.emplace(&app->window());
                    ASSERT_FALSE(moving.isNull());
                    if (moment == Moment::halfway) {
                        clock.advanceBy(100);
                        ASSERT_TRUE(moving && moving->isInTransition());
                    } else if (moment == Moment::afterItsEnd) {
                        clock.advanceBy(1000);
                        processEvents();
                    }
                    const int layersBefore = layers->made;
                    const qsizetype screensShown = events(u"screen_view"_s).size();
                    how == End::quit ? quit() : destroy();
                    const bool ended = moment == Moment::afterItsEnd;
                    EXPECT_EQ(layers->made - layersBefore, 0) << "nothing is presented as it ends";
                    EXPECT_EQ(layers->made,
                              row.layersOfTheClick + (ended ? row.layersOfTheCompletion : 0));
                    EXPECT_EQ(events(u"screen_view"_s).size(), screensShown)
                        << "no screen appears as it ends";
                    EXPECT_EQ(completionsRun(row.action),
                              row.completes && (ended || row.chosenByTheLearner) ? 1 : 0);
                }
                EXPECT_EQ(feedbackSent(), sentBefore) << "a sheet open at the end sends nothing";
                if (row.action == Action::logOut) {
                    start();
                    settle();
                    EXPECT_TRUE(waitFor([&] { return onboarding() && onboarding()->isVisible(); }))
                        << "the next start is signed out";
                    EXPECT_FALSE(User::shared()->identifier());
                }
                if (app)
                    destroy();
            }
        }
    }
}
