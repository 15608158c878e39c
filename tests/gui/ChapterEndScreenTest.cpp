/*
 * Checks the chapter-end screen as the app reaches it: a tab bar at the window's root, the chapter
 * list in the first tab's navigation, and a signed-in learner whose requests go to a server object
 * that records them. endChapter opens a chapter's last lesson, asks the list for the chapter end
 * and waits for navigation to settle. Tests then check the layout, the banner sliding up, the goal
 * offer on the first banner tap and its save before the next chapter, the feedback thumbs,
 * keyboard focus and tablet sizes. A second fixture writes a small catalogue to see how the list
 * handles chapters it cannot start.
 */
#include "StandInGuiTest.h"

#include "gui/achievements/SetGoalViewController.h"
#include "gui/browse/ActionsManager.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/TabBar.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRSnapshotView.h"
#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/kit/OptionTableViewCell.h"
#include "gui/player/LessonViewController.h"
#include "gui/player/TextModuleLabelView.h"
#include "gui/screens/ChapterEndBannerView.h"
#include "gui/screens/ChapterEndViewController.h"
#include "gui/screens/ChapterFeedbackButton.h"
#include "gui/screens/ReportingViewController.h"

#include "core/constants/AnalyticsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// The chapter end on the road it is met on: the tab bar at the window's root, the chapter list
// of course 127 (version 1, chapters 1270 to 1274) asked for the chapter end by the screen of a
// chapter's last lesson, and a signed-in learner whose requests reach the stand-in backend.
class ChapterEndScreenTest : public StandInGuiTest {
protected:
    void SetUp() override {
        StandInGuiTest::SetUp();
        // The learner kept here is what the server's goal and feedback queries are later keyed on.
        learner = signIn(u"ada@example.com"_s);
    }
    void TearDown() override {
        // The tab bar registered in showTabBar is removed before the base teardown, so a later
        // test is not handed this test's controller.
        ActionsManager::setTabBarController(nullptr);
        StandInGuiTest::TearDown();
    }

    void showTabBar() {
        tabs = new TabBarController;
        showWithRoot(tabs);
        ActionsManager::setTabBarController(tabs);
        // The list is the tab bar's course screen, and the navigation is the first tab's stack
        // that holds it.
        list = tabs->quilloViewController();
        navigation = tabs->viewControllers()[0];
    }

    std::shared_ptr<LMRChapter> chapter(qsizetype index) const {
        // Indexes the chapters of the list's selected course: 0 to 4 for course 127.
        return list->selectedTutorial()->chapters().at(index);
    }

    // Plays the road to the end of that chapter and waits until the chapter end has come up.
    ChapterEndViewController* endChapter(qsizetype index) {
        // The tab bar is shown only once, so a test that already showed it, or calls endChapter
        // repeatedly, reuses it.
        if (!tabs)
            showTabBar();
        // Opens the last entry of that chapter. A chapter of five lessons and challenges opens
        // index 4.
        list->openLesson(chapter(index)->lessonsAndChallenges().size() - 1, index, false);
        // The lesson screen on top is passed as the sender. The cast below is null if anything but
        // the chapter end ended up on top.
        list->showChapterEndFor(chapter(index), navigation->topViewController());
        auto* screen = qobject_cast<ChapterEndViewController*>(navigation->topViewController());
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(waitFor([this] { return !navigation->isTransitioning(); }));
        return screen;
    }

    // Waits until the banner has slid up and its bottom edge meets the screen's.
    static ChapterEndBannerView* shownBanner(ChapterEndViewController* screen) {
        ChapterEndBannerView* banner = screen->feedbackBannerView();
        EXPECT_NE(banner, nullptr);
        // QRect::bottom() is inclusive, so on a screen 667 high a banner resting on the edge has a
        // bottom of 666.
        EXPECT_TRUE(waitFor([&] { return banner->geometry().bottom() + 1 == screen->height(); }));
        return banner;
    }

    template <typename Widget = QWidget>
    static Widget* child(const QWidget* screen, const char* name) {
        auto* found = screen->findChild<Widget*>(QLatin1String(name));
        // A missing child is reported by name but null is still returned, so the failing test goes
        // on.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The bodies of the goal saves the backend received.
    QList<QJsonObject> goalSaves() const {
        QList<QJsonObject> bodies;
        for (const auto& request : server.requests()) {
            // Only PATCH requests count as goal saves, and every other request the server saw is
            // skipped.
            if (request.method == u"PATCH"_s)
                bodies << QJsonDocument::fromJson(request.body).object();
        }
        return bodies;
    }

    // What the first tab shows once the road has settled.
    LMRViewController* firstTabTop() {
        // The wait's result is ignored. The events processed afterwards let deferred deletions
        // finish before the top is read.
        waitFor([this] { return !navigation->isTransitioning(); });
        processEvents();
        return navigation->topViewController();
    }

    QString learner;
    TabBarController* tabs = nullptr;
    LMRTutorialChapterViewController* list = nullptr;
    LMRNavigationController* navigation = nullptr;
};

// Stands in for the chapter list and counts what it is asked.
class RecordingDelegate final : public QObject, public ChapterEndViewControllerDelegate {
public:
    // Keeps every chapter and sender, so tests can check that the next chapter is asked for
    // exactly once and by the screen itself.
    void openChapter(const std::shared_ptr<LMRChapter>& chapter, QObject* from) override {
        opened << chapter;
        senders << from;
    }
    QList<std::shared_ptr<LMRChapter>> opened;
    QList<QObject*> senders;
};

} // namespace

TEST_F(ChapterEndScreenTest, ItTakesTheLastLessonsPlaceAndNamesTheChapterAndWhatFollows) {
    ChapterEndViewController* screen = endChapter(0);
    ASSERT_NE(screen, nullptr);
    // The chapter end has replaced the lesson: the stack holds only the list and the screen.
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{list, screen}));
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(screen->delegate(), list);
    EXPECT_EQ(events(u"screen_view"_s).constLast().value(u"screen_name"_s), u"chapter_end"_s);

    // One of the five characters over its background; both pictures ship in the bundle.
    EXPECT_TRUE(screen->content().endImageName.startsWith(u"iPhone-course-end-character"_s));
    auto* image = child<QLabel>(screen, "chapterEndImage");
    auto* background = child<QLabel>(screen, "chapterEndBackground");
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_FALSE(background->pixmap().isNull());
    // The character picture and its background share a bottom edge.
    EXPECT_EQ(background->geometry().bottom(), image->geometry().bottom());
    EXPECT_EQ(image->y(), 30);
    EXPECT_EQ(child<QLabel>(screen, "chapterEndEnjoy")->text(),
              Localization::localizedString(u"FeedbackEnjoyChapter"_s));

    QWidget* yes = child(screen, "chapterEndYesButton");
    QWidget* no = child(screen, "chapterEndNoButton");
    EXPECT_EQ(yes->size(), QSize(72, 72));
    EXPECT_EQ(no->size(), QSize(72, 72));
    // Gap between the thumbs, with an inclusive right edge: a yes button at x 100 and 72 wide ends
    // at 171, so a no button at 202 is 202 - 171 - 1 = 30 away.
    EXPECT_EQ(no->x() - yes->geometry().right() - 1, 30);

    // The banner waits below the bottom edge, then slides up for the next chapter.
    ChapterEndBannerView* banner = screen->feedbackBannerView();
    ASSERT_NE(banner, nullptr);
    // Before sliding, the banner's top sits exactly at the screen's height, just out of view.
    EXPECT_EQ(banner->y(), screen->height());
    ASSERT_EQ(shownBanner(screen), banner);
    // The banner names the chapter that follows, chapter 1 after chapter 0.
    EXPECT_EQ(banner->titleLabel()->text(), chapter(1)->title());
    EXPECT_EQ(banner->instructionLabel()->text(), Localization::localizedString(u"UPNEXT"_s));
    EXPECT_FALSE(banner->imageView()->pixmap().isNull());
    EXPECT_EQ(banner->width(), 343);
}

// A link clicked while a lesson hands over to the next opens nothing: the lesson is about to go.
// The chapter end reached afterwards comes on screen and slides its banner up.
TEST_F(ChapterEndScreenTest, ALinkClickedAsALessonHandsOverOpensNothingAndTheBannerStillComes) {
    showTabBar();
    list->openLesson(0, 0, false);
    auto* lesson = qobject_cast<LessonViewController*>(firstTabTop());
    ASSERT_NE(lesson, nullptr);
    TextModuleLabelView* link = nullptr;
    // The last link label found is kept.
    for (auto* label : lesson->findChildren<TextModuleLabelView*>()) {
        if (label->isLink())
            link = label;
    }
    ASSERT_NE(link, nullptr) << "the first lesson links to the language's site";
    // Scrolled into view so that the tap lands on the label.
    lesson->columnView()->ensureWidgetVisible(link);

    // Return on the solve button begins the handover to the next lesson, which the flow confirms
    // before the link is tapped.
    QTest::keyClick(lesson->solveButtonView()->button(), Qt::Key_Return);
    ASSERT_TRUE(lesson->flow().startingNextLesson());
    tap(link);
    EXPECT_EQ(lesson->presentedViewController(), nullptr);
    // The next lesson takes the lesson's place once it has slid away.
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() != lesson; }));
    LMRViewController* next = firstTabTop();
    ASSERT_NE(qobject_cast<LessonViewController*>(next), nullptr);
    // No browser exists anywhere in the window, not just as the lesson's presented controller.
    EXPECT_TRUE(window().findChildren<LMRWebBrowserViewController*>().isEmpty());

    list->showChapterEndFor(chapter(0), next);
    auto* screen = qobject_cast<ChapterEndViewController*>(firstTabTop());
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(shownBanner(screen), nullptr);
}

TEST_F(ChapterEndScreenTest, AfterTheLastChapterItCongratulatesAndLeadsToTheExploreTab) {
    // Marks the goal as already offered, so the banner tap leads straight on without the picker.
    UserDefaults::standard().setSetGoalShownAfterChapterEnd(true);
    showTabBar();
    auto* explored = new RecordingViewController;
    // A screen pushed onto the explore tab lets the test check that the tap brings that tab back
    // to its root.
    tabs->viewControllers()[qsizetype(TabBarItem::explore)]->pushViewController(explored, false);
    ChapterEndViewController* screen = endChapter(4);
    ASSERT_NE(screen, nullptr);

    EXPECT_EQ(screen->content().endImageName, u"iPhone-chapter-end-image"_s);
    EXPECT_FALSE(child<QLabel>(screen, "chapterEndImage")->pixmap().isNull());
    // The last chapter shows a single picture with no background pixmap.
    EXPECT_TRUE(child<QLabel>(screen, "chapterEndBackground")->pixmap().isNull());
    EXPECT_EQ(child<QLabel>(screen, "chapterEndEnjoy")->text(),
              Localization::localizedString(u"FeedbackEnjoyLastChapter"_s));
    ChapterEndBannerView* banner = shownBanner(screen);
    EXPECT_EQ(banner->instructionLabel()->text(), Localization::localizedString(u"CONGRATS"_s));
    EXPECT_EQ(banner->titleLabel()->text(), Localization::localizedString(u"KeepLearning"_s));

    QPointer<ChapterEndViewController> guard(screen);
    tap(banner);
    ASSERT_TRUE(waitFor([&] { return tabs->selectedIndex() == qsizetype(TabBarItem::explore); }));
    // The first tab has been popped back to its chapter list.
    EXPECT_EQ(firstTabTop(), list) << "the first tab shows its chapter list again";
    EXPECT_EQ(tabs->selectedViewController()->viewControllers(),
              QList<LMRViewController*>{tabs->exploreViewController()});
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    // The chapter end is deleted once it has been popped.
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
}

TEST_F(ChapterEndScreenTest, TheFirstTapOffersTheGoalWhichIsSavedBeforeTheNextChapterStarts) {
    ChapterEndViewController* screen = endChapter(1);
    tap(shownBanner(screen));

    auto* picker = qobject_cast<SetGoalViewController*>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitFor([&] { return picker->isVisible(); }));
    // The offer is marked as made as soon as the picker shows, so no later chapter end repeats it.
    EXPECT_TRUE(UserDefaults::standard().setGoalShownAfterChapterEnd());
    EXPECT_TRUE(child(picker, "dontSetGoalButton")->isVisible());
    // The picker preselects the learner's goal once it has read it.
    ASSERT_TRUE(waitFor([&] { return picker->picker().selectedRow().has_value(); }));
    // The banner stays put until the picker answers.
    screen->bannerWasTapped();
    EXPECT_EQ(screen->presentedViewController(), picker);
    EXPECT_EQ(screen->feedbackBannerView()->geometry().bottom() + 1, screen->height());

    // The test expects this option and the set button to save a daily goal of 10, reported with
    // the source chapter_end.
    tap(child<OptionTableViewCell>(picker, "setGoalOption1"));
    tap(child(picker, "setGoalButton"));
    EXPECT_EQ(events(u"set_goal"_s).constLast().value(u"source"_s), u"chapter_end"_s);
    ASSERT_TRUE(waitFor([&] { return server.dailyLessonsGoal(learner) == 10; }));
    // Exactly one PATCH, whose body holds only the goal.
    EXPECT_EQ(goalSaves(), (QList<QJsonObject>{QJsonObject{{u"dailyLessonsGoal"_s, 10}}}));

    QPointer<ChapterEndViewController> guard(screen);
    auto* lesson = qobject_cast<LessonViewController*>(firstTabTop());
    ASSERT_TRUE(waitFor([&] {
        // Reread on each pass, since the top changes while the next lesson is pushed.
        lesson = qobject_cast<LessonViewController*>(firstTabTop());
        return lesson != nullptr;
    }));
    // The next chapter starts at its first entry: chapter 2 after chapter 1 was ended.
    EXPECT_EQ(lesson->lesson(), chapter(2)->lessonsAndChallenges().first());
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{list, lesson}));
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
}

TEST_F(ChapterEndScreenTest, DecliningTheGoalSendsNothingAndTheNextChapterStartsOnce) {
    ChapterEndViewController* screen = endChapter(0);
    RecordingDelegate delegate;
    // The recording delegate replaces the list, so the next chapter is only recorded, not opened.
    screen->setDelegate(&delegate);
    tap(shownBanner(screen));
    auto* picker = qobject_cast<SetGoalViewController*>(screen->presentedViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitFor([&] { return picker->isVisible(); }));

    tap(child(picker, "dontSetGoalButton"));
    ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));
    // A second tap while the banner slides away leads nowhere else.
    screen->bannerWasTapped();
    ASSERT_TRUE(waitFor([&] { return !delegate.opened.isEmpty(); }));
    // Once the banner has gone, the scroll view is hidden, the fading snapshot is fully
    // transparent and the screen has no banner.
    EXPECT_FALSE(child(screen, "chapterEndScrollView")->isVisible());
    EXPECT_EQ(child<LMRSnapshotView>(screen, "chapterEndFadingContent")->opacity(), 0)
        << "the content has faded out";
    EXPECT_EQ(screen->feedbackBannerView(), nullptr);
    // A tap after the banner is gone must not ask again.
    screen->bannerWasTapped();
    processEvents();
    // One request for chapter 1 from the screen in all, and declining saved nothing.
    EXPECT_EQ(delegate.opened, QList<std::shared_ptr<LMRChapter>>{chapter(1)});
    EXPECT_EQ(delegate.senders, QList<QObject*>{screen});
    EXPECT_TRUE(goalSaves().isEmpty());
}

TEST_F(ChapterEndScreenTest, WithoutADelegateTheNextChapterGivesWayToTheExploreTab) {
    UserDefaults::standard().setSetGoalShownAfterChapterEnd(true);
    showTabBar();
    // Pushed by hand, so the screen has no delegate to ask for the next chapter.
    QPointer<ChapterEndViewController> screen = new ChapterEndViewController(chapter(2));
    navigation->pushViewController(screen, false);
    EXPECT_FALSE(tabs->tabBar()->isVisible());

    tap(shownBanner(screen));
    ASSERT_TRUE(waitFor([&] { return tabs->selectedIndex() == qsizetype(TabBarItem::explore); }));
    EXPECT_EQ(firstTabTop(), list);
    // The pop to the root deletes the chapter end, and with it anything it presented: the goal
    // offer would have shown itself on the way.
    processEvents();
    // The QPointer has been cleared, so the screen was deleted by the pop.
    EXPECT_FALSE(screen);
    for (const QJsonObject& view : events(u"screen_view"_s))
        EXPECT_NE(view.value(u"screen_name"_s).toString(), AnalyticsConstants::setGoalScreen())
            << "no goal offer: it was made before";
}

TEST_F(ChapterEndScreenTest, TheThumbsUpSendsPositiveFeedbackAndTakesTheMiddleOfTheRow) {
    ChapterEndViewController* screen = endChapter(0);
    auto* yes = child<ChapterFeedbackButton>(screen, "chapterEndYesButton");
    auto* no = child<ChapterFeedbackButton>(screen, "chapterEndNoButton");
    QWidget* row = child(screen, "chapterEndButtonRow");
    tap(yes);
    EXPECT_FALSE(yes->isEnabled());

    ASSERT_TRUE(waitFor([&] { return no->opacity() == 0; }));
    // The chosen thumb grows to 90 by 90 and moves to the row's centre, which is why its top is
    // -1.
    EXPECT_EQ(yes->geometry(), QRect(50, -1, 90, 90));
    EXPECT_EQ(yes->geometry().center(), row->rect().center());
    tap(no);
    processEvents();
    // Tapping the faded thumb opens no sheet.
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "the faded button takes no clicks";

    ASSERT_TRUE(waitFor([&] { return !server.feedback(learner).isEmpty(); }));
    const auto sent = server.feedback(learner);
    ASSERT_EQ(sent.size(), 1);
    // Feedback is sent once, for course 127 and the ended chapter, with the course version and
    // enjoy set to true.
    EXPECT_EQ(sent[0].tutorialId, 127);
    EXPECT_EQ(sent[0].targetId, *chapter(0)->chapterId());
    EXPECT_EQ(sent[0].body, (QJsonObject{{u"tutorialVersion"_s, 1}, {u"enjoy"_s, true}}));
    ASSERT_TRUE(waitFor([] { return !events(u"chapter_feedback"_s).isEmpty(); }));
    // The event property is read under the key the code writes.
    EXPECT_EQ(events(u"chapter_feedback"_s)[0].value(u"succcess"_s), u"true"_s);
}

TEST_F(ChapterEndScreenTest, TheThumbsDownOpensTheFeedbackSheetForTheChapter) {
    ChapterEndViewController* screen = endChapter(3);
    auto* yes = child<ChapterFeedbackButton>(screen, "chapterEndYesButton");
    auto* no = child<ChapterFeedbackButton>(screen, "chapterEndNoButton");
    tap(no);
    EXPECT_FALSE(no->isEnabled());
    // The thumbs-down press disables the button, but the sheet only appears after the animation.
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "the sheet waits for the animation";

    ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() != nullptr; }));
    auto* sheet = qobject_cast<ReportingViewController*>(screen->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->type(), ReportingType::chapter);
    // The other thumb fades out and the pressed one grows to 90 by 90, as the thumbs up does.
    EXPECT_EQ(yes->opacity(), 0);
    EXPECT_EQ(no->size(), QSize(90, 90));
    processEvents();
    // Nothing reaches the server until the sheet itself sends.
    EXPECT_TRUE(server.feedback(learner).isEmpty()) << "the sheet sends, not the screen";
}

// The thumbs stand in a row that Left and Right walk, stopping at its ends; Return presses the
// one reached.
TEST_F(ChapterEndScreenTest, TheArrowsWalkTheThumbsAndReturnPressesTheOneReached) {
    ChapterEndViewController* screen = endChapter(3);
    QWidget* yes = child(screen, "chapterEndYesButton");
    QWidget* no = child(screen, "chapterEndNoButton");
    yes->setFocus(Qt::TabFocusReason);
    // Each key is pressed on the widget holding focus and names where focus must be afterwards.
    // Left at yes stays on yes, a second Right at no stays on no, and Down moves nowhere.
    const std::pair<Qt::Key, QWidget*> steps[] = {
        {Qt::Key_Left, yes}, {Qt::Key_Right, no}, {Qt::Key_Right, no},
        {Qt::Key_Left, yes}, {Qt::Key_Down, yes}, {Qt::Key_Right, no},
    };
    for (const auto& [key, focused] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget(), focused) << key;
    }
    // Focus reached by keys is drawn, so the learner can see which thumb Return will press.
    EXPECT_TRUE(showsFocusRing(no));
    QTest::keyClick(no, Qt::Key_Return);
    EXPECT_FALSE(no->isEnabled());
    ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() != nullptr; }));
    EXPECT_NE(qobject_cast<ReportingViewController*>(screen->presentedViewController()), nullptr);
}

TEST_F(ChapterEndScreenTest, ATabletGetsLargerButtonsFurtherApart) {
    // The tablet profile and a 768 by 1024 window must be set before the chapter end is built,
    // since its sizes are chosen then.
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    window().resize(768, 1024);
    ChapterEndViewController* screen = endChapter(0);
    QWidget* yes = child(screen, "chapterEndYesButton");
    QWidget* no = child(screen, "chapterEndNoButton");
    // The thumbs are 92 square and 54 apart, the picture starts at 40, iPad artwork is used and
    // the banner is 600 wide.
    EXPECT_EQ(yes->size(), QSize(92, 92));
    EXPECT_EQ(no->x() - yes->geometry().right() - 1, 54);
    EXPECT_EQ(child(screen, "chapterEndImage")->y(), 40);
    EXPECT_TRUE(screen->content().endImageName.startsWith(u"iPad-course-end-character"_s));
    EXPECT_EQ(shownBanner(screen)->width(), 600);
}

namespace {

// Course 127 of a chapter with lessons followed by a chapter without any.
class ChapterEndWiringTest : public ChapterEndScreenTest {
protected:
    void SetUp() override {
        ChapterEndScreenTest::SetUp();
        // The catalogue goes under the test's root: a course list naming only course 127, and a
        // course file whose first chapter has one lesson and whose second has none.
        const QString tutorials = root() + u"/bundle/tutorials"_s;
        ASSERT_TRUE(QDir().mkpath(tutorials + u"/127"_s));
        const auto write = [&](const QString& path, const QByteArray& json) {
            QFile file(tutorials + u'/' + path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(json);
        };
        write(u"tutorials.json"_s,
              R"({"tutorials": [{"id": 127, "title": "Small", "isAvailable": true}]})");
        write(u"127/127-tutorial.json"_s, R"({"tutorial": {"version": 1, "chapters": [
            {"id": 1, "title": "First", "lessons": [{"id": 11, "title": "a"}]},
            {"id": 2, "title": "Coming soon"}]}})");
        // Pointing the bundle at the written folder makes the list load this course instead of the
        // shipped one.
        useBundleAt(root() + u"/bundle"_s);
    }
};

} // namespace

TEST_F(ChapterEndWiringTest, AChapterTheListCannotStartBringsTheListBackWithTheNextChapterOpen) {
    // A chapter whose id 99 belongs to no course.
    const auto stranger = std::make_shared<LMRChapter>(QJsonObject{{u"id"_s, 99}});
    struct Case {
        const char* name;
        bool empty;
        // The chapter after the one open before; the first when none was.
        qsizetype expanded;
    };
    // Both cases run in one test: the second endChapter reuses the tab bar, and its first chapter
    // is still the one left open.
    for (const Case& c :
         {Case{"a chapter without lessons", true, 0}, Case{"a chapter of no course", false, 1}}) {
        SCOPED_TRACE(c.name);
        ChapterEndViewController* screen = endChapter(0);
        ASSERT_NE(screen, nullptr);
        // The screen is passed as the sender, as the chapter end does itself. Either chapter
        // brings the list back alone with the tab bar shown. The expanded chapter is 0 on the
        // first pass, when none was open, and 1 on the second, after chapter 0 was open.
        list->openChapter(c.empty ? chapter(1) : stranger, screen);
        EXPECT_EQ(firstTabTop(), list);
        EXPECT_EQ(navigation->viewControllers().size(), 1);
        EXPECT_TRUE(tabs->tabBar()->isVisible());
        EXPECT_EQ(list->model().expandedChapter(), c.expanded);
    }
}
