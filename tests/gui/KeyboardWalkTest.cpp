/*
 * Drives the whole application from the keyboard, one parameter per screen: each Screen entry
 * starts a fresh run, signed in or out, and brings its screen or presentation up. The single test
 * walks the screen's focus chain with Tab until it wraps round, checking every stop is in the
 * front layer, visible, uncovered and ringed, then walks back with Backtab expecting the same
 * stops in reverse. It then reopens the screen for each stop that is not a field and compares what
 * a click, Return and Space do on it, counted through pressesOf. As each press uses a new run,
 * stops are matched across runs by kindOf rather than by pointer.
 */
#include "ApplicationRunTest.h"

#include "gui/backend/AuthenticationViewController.h"
#include "gui/browse/LMRExploreHeaderView.h"
#include "gui/browse/LMRExploreViewController.h"
#include "gui/browse/LMRFeaturedCollectionViewCell.h"
#include "gui/browse/LMRFeaturedViewController.h"
#include "gui/browse/LMRTableView.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRPresentationContainer.h"
#include "gui/kit/LMRSeparatorView.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/player/LessonFeedbackBannerView.h"
#include "gui/player/LessonViewController.h"
#include "gui/player/OrderingItemCell.h"
#include "gui/player/SelectionOptionsView.h"
#include "gui/player/SelectionViewCollectionViewCell.h"
#include "gui/player/TextModuleLabelView.h"
#include "gui/screens/SettingsViewController.h"

#include "core/app/SettingsTable.h"
#include "core/catalogue/TutorialService.h"
#include "core/content/LMRTutorial.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

class KeyboardWalkTest;

// A screen or presentation of the application, brought up the way the learner reaches it.
struct Screen {
    // Also the gtest parameter name, so it must hold only letters, digits and underscores.
    const char* name;
    bool signedIn;
    // Runs once the window is active; an ASSERT inside only ends the lambda, and the failure is
    // then caught by the caller's ASSERT_NO_FATAL_FAILURE.
    std::function<void(KeyboardWalkTest&)> open;
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const Screen& screen, std::ostream* os) {
    *os << screen.name;
}

// The whole application with real alerts. Each screen is brought up in a run of its own, so that
// what a press did before is gone.
class KeyboardWalkTest : public ApplicationRunTest, public testing::WithParamInterface<Screen> {
public:
    void SetUp() override {
        ApplicationRunTest::SetUp();
        // Alerts show as cards, to be walked too.
        AlertPresenter::setHook({});
    }
    void TearDown() override {
        // Ends the last run, if one is still going, before the base class tears down.
        if (app)
            quit();
        ApplicationRunTest::TearDown();
    }

    // A new run, signed in or not, with the screen brought up and everything settled.
    void openScreen() {
        ASSERT_NO_FATAL_FAILURE(startAgain(GetParam().signedIn));
        // Without an active window, Tab would not move the focus that the walk reads from
        // QApplication::focusWidget.
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        GetParam().open(*this);
        settle();
    }

    using ApplicationRunTest::chapterList;
    using ApplicationRunTest::child;
    using ApplicationRunTest::frontLayer;
    using ApplicationRunTest::frontmost;
    using ApplicationRunTest::loginPage;
    using ApplicationRunTest::openLesson;
    using ApplicationRunTest::presentEarnedBadge;
    using ApplicationRunTest::selectTab;
    using ApplicationRunTest::settingsRow;
    using ApplicationRunTest::settle;
    using ApplicationRunTest::tabs;
    using ApplicationRunTest::window;

    // Runs the event loop until the condition holds; false after five seconds.
    static bool until(const std::function<bool()>& condition) { return waitFor(condition); }

    // The widget the key goes to, as the window sends it: the focused one.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // With nothing focused the key goes to the window itself, as the first Tab on a freshly
        // opened screen may need.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window(), key, modifiers);
    }

    // The stop can be seen where it is: inside everything that holds it, and a click at its
    // middle would reach it.
    void expectShown(QWidget* stop) {
        // Starts from the stop's own rectangle in window coordinates and narrows it by each
        // ancestor up to the window, so a part scrolled or clipped out of a holder does not count.
        QRect shown(stop->mapTo(window(), QPoint()), stop->size());
        for (QWidget* holder = stop->parentWidget(); holder && holder != window();
             holder = holder->parentWidget())
            shown &= QRect(holder->mapTo(window(), QPoint()), holder->size());
        ASSERT_FALSE(shown.isEmpty()) << describe(stop) << " is out of sight";
        // The middle of the visible part must hit the stop or one of its children; any other
        // widget there is drawn over it.
        QWidget* hit = window()->childAt(shown.center());
        EXPECT_TRUE(hit == stop || stop->isAncestorOf(hit))
            << describe(stop) << " is covered by " << describe(hit);
    }

    static std::string describe(const QWidget* widget) {
        if (!widget)
            return "nothing";
        return QStringLiteral("%1 \"%2\"")
            .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
            .toStdString();
    }

    // What a stop is, the same in every run: its class and name.
    static QString kindOf(const QWidget* widget) {
        // Widget pointers differ between runs, so this string is what identifies the same stop in
        // a later run.
        return QLatin1String(widget->metaObject()->className()) + u'/' + widget->objectName();
    }

    // A field, or a web page: the keys type into it.
    static bool takesKeys(const QWidget* widget) {
        // Fields are matched directly; a web page is found by walking up the parents, matching
        // QWebEngineView by class name.
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget))
            return true;
        for (; widget; widget = widget->parentWidget()) {
            if (widget->inherits("QWebEngineView"))
                return true;
        }
        return false;
    }

    // Tab or Backtab, waiting for a web page, which hands the focus on in its own time.
    void tab(bool back = false) {
        QWidget* before = QApplication::focusWidget();
        press(back ? Qt::Key_Backtab : Qt::Key_Tab);
        // Only a web page is waited on: before takes keys but is neither a QLineEdit nor a
        // QTextEdit. A false from until after five seconds is ignored, leaving the caller's next
        // check to fail.
        if (takesKeys(before) && !qobject_cast<QLineEdit*>(before) &&
            !qobject_cast<QTextEdit*>(before))
            until([before] { return QApplication::focusWidget() != before; });
    }

    // Counts what the stop does when it is pressed: a button's click, a link's opening, the
    // carousel's card, an ordering row's move, the banner going on, the policy page opening.
    std::function<int()> pressesOf(QWidget* stop) {
        // Shared so the returned counter and the connected lambdas, which outlive this call, read
        // and bump the same int.
        const auto count = std::make_shared<int>(0);
        const auto counted = [count] { return *count; };
        const auto up = [count] { ++*count; };
        if (auto* button = qobject_cast<QAbstractButton*>(stop)) {
            // With the button as context, the connection ends when the button is destroyed.
            QObject::connect(button, &QAbstractButton::clicked, button, up);
            return counted;
        }
        if (auto* link = qobject_cast<TextModuleLabelView*>(stop)) {
            QObject::connect(link, &TextModuleLabelView::linkActivated, link, up);
            return counted;
        }
        if (auto* carousel = qobject_cast<LMRFeaturedViewController*>(stop)) {
            // A click on any of the carousel's cards counts for the carousel stop.
            for (LMRFeaturedCollectionViewCell* card : carousel->cards())
                QObject::connect(card, &QAbstractButton::clicked, card, up);
            return counted;
        }
        if (auto* row = qobject_cast<OrderingItemCell*>(stop)) {
            QObject::connect(row, &OrderingItemCell::moveRequested, row, up);
            return counted;
        }
        if (qobject_cast<LMRSeparatorView*>(stop)) {
            // Reads the front presentation when asked: 1 once the in-app browser is frontmost,
            // otherwise 0.
            return
                [this] { return qobject_cast<LMRWebBrowserViewController*>(frontmost()) ? 1 : 0; };
        }
        if (auto* banner = qobject_cast<LessonFeedbackBannerView*>(stop)) {
            // QPointer turns null if the banner is deleted, so 1 once the banner is gone or no
            // longer visible.
            const QPointer<LessonFeedbackBannerView> shown(banner);
            return [shown] { return shown && shown->isVisible() ? 0 : 1; };
        }
        // Still hands back a counter, which stays 0, so the test can go on after the failure.
        ADD_FAILURE() << describe(stop) << " is a stop that is neither a field nor pressable";
        return counted;
    }
};

// Every stop of a screen, found with Tab, is shown, uncovered and ringed; Backtab goes round the
// same stops the other way; and Return and Space each do what a click does.
TEST_P(KeyboardWalkTest, EveryStopIsShownRingedAndPressedByReturnAndSpaceAsByAClick) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // Taken before the walk so every stop is checked against the layer that was in front when the
    // screen opened.
    QWidget* layer = frontLayer();
    QList<QWidget*> stops;
    // At most 80 Tabs; the walk ends early when the focus comes back to the first stop, and the
    // check after the loop fails if it never does.
    for (int step = 0; step < 80; ++step) {
        tab();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "Tab lost the focus after " << stops.size() << " stops";
        if (!stops.isEmpty() && focused == stops.first())
            break;
        // A repeat of any stop other than the first would mean a cycle that never gets back to the
        // start.
        ASSERT_FALSE(stops.contains(focused))
            << describe(focused) << " came again before Tab went round";
        SCOPED_TRACE(describe(focused));
        EXPECT_TRUE(layer == focused || layer->isAncestorOf(focused)) << "Tab left the front";
        ASSERT_NO_FATAL_FAILURE(expectShown(focused));
        EXPECT_TRUE(showsFocusRing(focused)) << "no ring";
        stops.append(focused);
    }
    ASSERT_FALSE(stops.isEmpty());
    ASSERT_EQ(QApplication::focusWidget(), stops.first()) << "Tab never went round";

    // Focus is on stops.first(); each Backtab should step to the previous stop, wrapping first to
    // the last: for stops A, B, C it reaches C, B, then A.
    for (qsizetype back = stops.size() - 1; back >= 0; --back) {
        tab(true);
        ASSERT_EQ(QApplication::focusWidget(), stops[back])
            << "Backtab reached " << describe(QApplication::focusWidget()) << " for "
            << describe(stops[back]);
        EXPECT_TRUE(showsFocusRing(stops[back])) << describe(stops[back]);
    }

    // Each press in a new run, on the stop reached by as many Tabs as before. A button is pressed
    // when it clicks, once; any other control does with Return and Space what a click on it does.
    // What a key does in a field or a page is typing.
    struct Stop {
        QString kind;
        bool button;
        bool field;
    };
    QList<Stop> walked;
    // Only each stop's kind and type are kept, since the presses below happen in new runs.
    for (const QWidget* stop : std::as_const(stops))
        walked.append(
            {kindOf(stop), qobject_cast<const QAbstractButton*>(stop) != nullptr, takesKeys(stop)});
    for (qsizetype index = 0; index < walked.size(); ++index) {
        const Stop& reached = walked[index];
        if (reached.field)
            continue;
        SCOPED_TRACE(reached.kind.toStdString());
        // Index 0 is a click, 1 Return, 2 Space. For a button the click is not done and is taken
        // as exactly one press, so Return and Space must each click it once; any other stop starts
        // at way 0 and is tapped first.
        int presses[3] = {1, 0, 0};
        for (int way = reached.button ? 1 : 0; way < 3; ++way) {
            ASSERT_NO_FATAL_FAILURE(openScreen());
            // index + 1 Tabs, since in the walk the first Tab reached stops[0].
            for (qsizetype step = 0; step <= index; ++step)
                tab();
            QWidget* stop = QApplication::focusWidget();
            ASSERT_NE(stop, nullptr);
            // Fails if the same number of Tabs reaches a different stop in the new run.
            ASSERT_EQ(kindOf(stop), reached.kind);
            // Connected to this run's stop before the press, so the press itself is counted.
            const std::function<int()> pressed = pressesOf(stop);
            if (way == 0)
                tap(stop);
            else
                press(way == 1 ? Qt::Key_Return : Qt::Key_Space);
            // Lets the press's effect, such as a new presentation or a banner change, happen
            // before it is counted.
            settle();
            presses[way] = pressed();
        }
        EXPECT_EQ(presses[1], presses[0]) << "Return does what a click does";
        EXPECT_EQ(presses[2], presses[0]) << "Space does what a click does";
    }
}

// Each open lambda starts from a fresh run with an active window and is followed by settle().
const Screen screens[] = {
    {"IntroductionAndSignUpPage", false,
     [](KeyboardWalkTest& test) { ASSERT_TRUE(test.loginPage()); }},
    {"SignUpForm", false,
     [](KeyboardWalkTest& test) {
         AuthenticationViewController* page = test.loginPage();
         test.child<QAbstractButton>(page, "authLoginSignupButton")->click();
         // Waits until the page has switched to showing its text fields.
         ASSERT_TRUE(test.until([page] { return page->textFieldsShowing(); }));
     }},
    {"LoginForm", false,
     [](KeyboardWalkTest& test) {
         AuthenticationViewController* page = test.loginPage();
         test.child<QAbstractButton>(page, "authAccountButton")->click();
         ASSERT_TRUE(test.until([page] { return page->textFieldsShowing(); }));
     }},
    {"WrongPasswordAlert", false,
     [](KeyboardWalkTest& test) {
         AuthenticationViewController* page = test.loginPage();
         test.child<QAbstractButton>(page, "authAccountButton")->click();
         ASSERT_TRUE(test.until([page] { return page->textFieldsShowing(); }));
         // Made-up credentials, so the login fails and the alert waited for below comes up.
         test.child<QLineEdit>(page, "authEmailField")->setText(u"nobody@example.com"_s);
         test.child<QLineEdit>(page, "authPasswordField")->setText(u"not the one"_s);
         test.child<QAbstractButton>(page, "authLoginSignupButton")->click();
         ASSERT_TRUE(test.until(
             [&] { return qobject_cast<LMRAlertController*>(test.frontmost()) != nullptr; }));
     }},
    {"FacebookNotice", false,
     [](KeyboardWalkTest& test) {
         test.child<QAbstractButton>(test.loginPage(), "authFacebookButton")->click();
         ASSERT_TRUE(test.until(
             [&] { return qobject_cast<LMRAlertController*>(test.frontmost()) != nullptr; }));
     }},
    {"ChapterListAndTabBar", true, [](KeyboardWalkTest&) {}},
    {"ExploreWithItsCarousel", true, [](KeyboardWalkTest& test) { test.selectTab(1); }},
    {"Settings", true, [](KeyboardWalkTest& test) { test.selectTab(3); }},
    {"GoalScreenPushedFromSettings", true,
     [](KeyboardWalkTest& test) {
         test.selectTab(3);
         QWidget* row = test.settingsRow(SettingsTable::Action::setGoal);
         // settingsRow can give null, which is checked before the row is clicked.
         ASSERT_NE(row, nullptr);
         static_cast<QAbstractButton*>(row)->click();
         // The settings tab's stack grows to two when the goal screen is pushed onto it.
         ASSERT_TRUE(test.until(
             [&] { return test.tabs()->viewControllers()[3]->viewControllers().size() == 2; }));
     }},
    {"LogoutAlert", true,
     [](KeyboardWalkTest& test) {
         test.selectTab(3);
         static_cast<QAbstractButton*>(test.settingsRow(SettingsTable::Action::logout))->click();
         ASSERT_TRUE(test.until(
             [&] { return qobject_cast<LMRAlertController*>(test.frontmost()) != nullptr; }));
     }},
    {"ShareSheet", true,
     [](KeyboardWalkTest& test) {
         test.selectTab(3);
         static_cast<QAbstractButton*>(test.settingsRow(SettingsTable::Action::shareApp))->click();
         // Any front presentation counts, whatever its type.
         ASSERT_TRUE(test.until([&] { return test.frontmost() != nullptr; }));
     }},
    {"ReadingPageWithALink", true, [](KeyboardWalkTest& test) { test.openLesson(0, 0); }},
    {"InlineSelection", true, [](KeyboardWalkTest& test) { test.openLesson(1, 0); }},
    {"Ordering", true, [](KeyboardWalkTest& test) { test.openLesson(4, 0); }},
    {"InputAndRun", true, [](KeyboardWalkTest& test) { test.openLesson(0, 1); }},
    {"CorrectAnswersBanner", true,
     [](KeyboardWalkTest& test) {
         LessonViewController* lesson = test.openLesson(1, 0);
         ASSERT_NE(lesson, nullptr);
         for (SelectionViewCollectionViewCell* card : lesson->selectionOptionsView()->cells()) {
             // Clicks the option with this text, which should bring up the correct banner waited
             // for below.
             if (card->text().string() == QStringLiteral("\"Good morning!\""))
                 card->click();
         }
         ASSERT_TRUE(test.until([lesson] {
             return lesson->bannerView() &&
                    lesson->bannerView()->type() == LessonFeedbackBannerType::correct;
         }));
     }},
    {"ReportSheet", true,
     [](KeyboardWalkTest& test) {
         LessonViewController* lesson = test.openLesson(1, 0);
         ASSERT_NE(lesson, nullptr);
         test.child<QAbstractButton>(lesson, "reportButton")->click();
         ASSERT_TRUE(test.until([&] { return test.frontmost() != nullptr; }));
     }},
    {"ReportSheetsTextPage", true,
     [](KeyboardWalkTest& test) {
         LessonViewController* lesson = test.openLesson(1, 0);
         ASSERT_NE(lesson, nullptr);
         test.child<QAbstractButton>(lesson, "reportButton")->click();
         ASSERT_TRUE(test.until([&] { return test.frontmost() != nullptr; }));
         // The report sheet must settle before its option row can be found and clicked.
         test.settle();
         test.child<QAbstractButton>(test.frontmost(), "reportOptionRow")->click();
     }},
    {"ChapterEnd", true,
     [](KeyboardWalkTest& test) {
         const auto course = TutorialService::shared().tutorialWith(127);
         ASSERT_TRUE(course);
         // Brings up the chapter end for the course's first chapter by calling the chapter list
         // directly.
         test.chapterList()->showChapterEndFor(course->chapters().first(), nullptr);
         // Waits until the first tab's top controller is the chapter end screen.
         ASSERT_TRUE(test.until([&] {
             return test.tabs()->viewControllers()[0]->topViewController()->objectName() ==
                    u"chapterEndViewController";
         }));
     }},
    {"Achievements", true,
     [](KeyboardWalkTest& test) {
         test.selectTab(2);
         // The achievements tab fills in later, so a badge cell is waited for before the walk
         // starts.
         ASSERT_TRUE(test.until([&] { return test.tabs()->findChild<QWidget*>("badgeCell"); }));
     }},
    {"LockedBadgeScreen", true,
     [](KeyboardWalkTest& test) {
         test.selectTab(2);
         ASSERT_TRUE(test.until([&] { return test.tabs()->findChild<QWidget*>("badgeCell"); }));
         // The same badge cell, now there, is clicked to bring up its screen.
         test.child<QAbstractButton>(test.tabs(), "badgeCell")->click();
         ASSERT_TRUE(test.until([&] { return test.frontmost() != nullptr; }));
     }},
    {"EarnedBadgeScreen", true, [](KeyboardWalkTest& test) { test.presentEarnedBadge(); }},
    {"ShareComposer", true,
     [](KeyboardWalkTest& test) {
         LMRViewController* badge = test.presentEarnedBadge();
         test.child<QAbstractButton>(badge, "badgeTweetButton")->click();
         // Anything other than the badge screen in front means the composer opened.
         ASSERT_TRUE(test.until([&] { return test.frontmost() != badge; }));
     }},
    {"InAppBrowser", true,
     [](KeyboardWalkTest& test) {
         test.selectTab(3);
         static_cast<QAbstractButton*>(test.settingsRow(SettingsTable::Action::changePassword))
             ->click();
         ASSERT_TRUE(test.until([&] {
             return qobject_cast<LMRWebBrowserViewController*>(test.frontmost()) != nullptr;
         }));
     }},
};

// Each test is named after its screen, so a failure shows which screen it came from.
INSTANTIATE_TEST_SUITE_P(Screens, KeyboardWalkTest, testing::ValuesIn(screens),
                         [](const testing::TestParamInfo<Screen>& screen) {
                             return std::string(screen.param.name);
                         });

} // namespace
