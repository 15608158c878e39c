/*
 * Drives the course chapter list inside the tab bar and checks how it behaves: taps and key
 * presses on headers and rows, which chapter is open, which rows exist, where the focus goes and
 * whether it shows, how progress records colour rows and counters, and which screens sit on the
 * navigation stack. The fixture's accessors all read the list and navigation pointers, so each
 * test first calls showTabBar, or builds a list itself and shows it with showWithRoot. Some tests
 * first write a course bundle under the test root and point the app at it, so the list reads that
 * course instead. Progress, notifications and analytics are reached through shared singletons.
 */
#include "GuiTest.h"

#include "gui/browse/LMRTutorialChapterSectionHeaderView.h"
#include "gui/browse/LMRTutorialChapterTableViewCell.h"
#include "gui/browse/LMRTutorialChapterViewController.h"
#include "gui/browse/TabBar.h"
#include "gui/browse/TabBarController.h"

#include "core/catalogue/ProgressService.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/GeneralConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/content/ProgressDatabase.h"
#include "core/platform/NotificationCenter.h"
#include "gui/kit/Colors.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/player/LessonViewController.h"
#include "gui/screens/ChapterEndViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {

class ChapterListTest : public GuiTest {
protected:
    // Builds the tab bar and shows it as the window root, then takes the chapter list and the
    // navigation controller of the first tab from it; the accessors below dereference these
    // pointers, so they are valid only after this call.
    void showTabBar() {
        tabs = new TabBarController;
        showWithRoot(tabs);
        list = tabs->quilloViewController();
        navigation = tabs->viewControllers()[0];
    }
    LMRTableView* table() const { return list->tableView(); }
    LMRTutorialChapterSectionHeaderView* header(qsizetype section) const {
        // The cast is unchecked, so it relies on every section header of this table being a
        // chapter header view.
        return static_cast<LMRTutorialChapterSectionHeaderView*>(
            table()->headerViewForSection(section));
    }
    LMRTutorialChapterTableViewCell* cell(qsizetype section, qsizetype row) const {
        return static_cast<LMRTutorialChapterTableViewCell*>(
            table()->cellForRowAtIndexPath({section, row}));
    }
    std::shared_ptr<LMRLesson> lesson(qsizetype chapter, qsizetype index) const {
        // Reads from the selected course's data rather than from the table, so tests can compare
        // what a row or screen shows against the course itself.
        return list->selectedTutorial()->chapters()[chapter]->lessonsAndChallenges()[index];
    }
    LessonViewController* lessonScreenOnTop() const {
        return qobject_cast<LessonViewController*>(navigation->topViewController());
    }
    // Tests wait on this instead of a fixed delay, since pushes and pops can be animated.
    bool settled() const { return !navigation->isTransitioning(); }

    // A bundle with course 127 of a chapter with lessons and a chapter with a challenge only.
    void useSmallCourse() {
        const QString tutorials = root() + QStringLiteral("/bundle/tutorials");
        // The bundle has to be written and selected before showTabBar, because the list reads its
        // course when it is shown.
        ASSERT_TRUE(QDir().mkpath(tutorials + QStringLiteral("/127")));
        const auto write = [&](const char* path, const char* json) {
            QFile file(tutorials + u'/' + QLatin1String(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(json);
        };
        write("tutorials.json",
              R"({"tutorials": [{"id": 127, "title": "Small", "isAvailable": true}]})");
        write("127/127-tutorial.json", R"({"tutorial": {"version": 1, "chapters": [
            {"id": 1, "title": "First", "lessons": [{"id": 11, "title": "a"}, {"id": 12, "title": "b"}]},
            {"id": 2, "title": "Puzzle", "challenges": [{"id": 21, "title": "c"}]}]}})");
        useBundleAt(root() + QStringLiteral("/bundle"));
    }

    TabBarController* tabs = nullptr;
    LMRTutorialChapterViewController* list = nullptr;
    LMRNavigationController* navigation = nullptr;
};

TEST_F(ChapterListTest, TappingALessonRowPushesItsLessonScreenFromTheBottom) {
    // Kept alive for the whole test so animations run at their designed length and the push can
    // still be caught in progress right after the tap.
    const DesignedAnimationDurations designed; // the push is seen under way
    showTabBar();
    tap(header(0));
    // The row count matching the chapter's lessons and challenges shows the header tap opened the
    // whole chapter.
    ASSERT_EQ(table()->numberOfRowsInSection(0),
              lesson(0, 0)->chapter()->lessonsAndChallenges().size());

    tap(cell(0, 1));

    LessonViewController* screen = lessonScreenOnTop();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lesson(), lesson(0, 1));
    EXPECT_TRUE(navigation->isTransitioning()) << "an animated push";
    EXPECT_TRUE(waitFor([&] { return settled(); }));
    // Once settled, the stack holds the list and the lesson screen only, and the tab bar is hidden
    // while the lesson shows.
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{list, screen}));
    EXPECT_FALSE(tabs->tabBar()->isVisible());
    EXPECT_TRUE(screen->isOnScreen());
    EXPECT_FALSE(list->isOnScreen());
}

TEST_F(ChapterListTest, TheKeyboardOpensChaptersAndLessonsAsClicksDo) {
    showTabBar();
    // Focus moved by the keyboard shows; focus from a click does not.
    const auto corner = [this](qsizetype section) {
        // The pixel at (4, 4) of a grabbed header is read as its background: the selected colour
        // means a visible focus, white means none.
        return header(section)->grab().toImage().pixelColor(4, 4);
    };
    header(1)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(header(1)->hasFocus());
    EXPECT_EQ(corner(1), Colors::qcolor(Color::tableViewSelectedBackgroundViewColor()));
    // Moving the focus by mouse clears the ring on header 1 and does not light header 2.
    header(2)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(corner(1), QColor(Qt::white));
    EXPECT_EQ(corner(2), QColor(Qt::white));

    // Focus is set without a reason before each key, so the key press does not depend on how the
    // focus got there.
    header(1)->setFocus();
    QTest::keyClick(header(1), Qt::Key_Space);
    EXPECT_EQ(list->model().expandedChapter(), 1);
    ASSERT_GT(table()->numberOfRowsInSection(1), 0);
    header(1)->setFocus();
    // Return on the open chapter closes it, so both Space and Return toggle a header.
    QTest::keyClick(header(1), Qt::Key_Return);
    EXPECT_EQ(list->model().expandedChapter(), std::nullopt);

    tap(header(0));
    cell(0, 1)->setFocus();
    ASSERT_TRUE(cell(0, 1)->hasFocus()) << "a lesson row takes the focus";
    // Return on a focused lesson row opens that lesson's screen, as a tap on it does.
    QTest::keyClick(cell(0, 1), Qt::Key_Return);
    LessonViewController* screen = lessonScreenOnTop();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lesson(), lesson(0, 1));
}

// Opening a chapter rebuilds its header: the focus it had stays in its place, shown only when
// the keyboard put it there, and never lights up another chapter.
TEST_F(ChapterListTest, OpeningAChapterKeepsTheFocusOnItsOwnHeader) {
    showTabBar();
    // Collects the sections whose header corner has the selected colour, that is, the headers that
    // show a focus ring.
    const auto lit = [this] {
        QList<qsizetype> sections;
        for (qsizetype section = 0; section < table()->numberOfSections(); ++section) {
            if (header(section)->grab().toImage().pixelColor(4, 4) ==
                Colors::qcolor(Color::tableViewSelectedBackgroundViewColor()))
                sections << section;
        }
        return sections;
    };
    tap(header(0));
    ASSERT_EQ(list->model().expandedChapter(), 0);
    // A tap leaves the focus on the tapped header but shows no ring, so the list of lit sections
    // is empty.
    EXPECT_TRUE(header(0)->hasFocus());
    EXPECT_EQ(lit(), QList<qsizetype>{});

    header(1)->setFocus(Qt::TabFocusReason);
    // Space on the keyboard-focused header opens chapter 1, and afterwards only that header is
    // lit.
    QTest::keyClick(header(1), Qt::Key_Space);
    ASSERT_EQ(list->model().expandedChapter(), 1);
    EXPECT_TRUE(header(1)->hasFocus());
    EXPECT_EQ(lit(), QList<qsizetype>{1});
}

// The rows of a chapter are made when it opens, long after the headers: Tab and the arrows still
// go down the list as it is shown.
TEST_F(ChapterListTest, TabAndTheArrowsGoFromAChaptersHeaderToItsLessons) {
    showTabBar();
    tap(header(1));
    // The list shows its rows once their fade-in is over.
    finishAnimations();
    // Counted after the fade, once the rows exist as widgets that can take the focus.
    const qsizetype lessons = table()->numberOfRowsInSection(1);
    ASSERT_GT(lessons, 1);
    // The expected order is header 0, header 1, its lesson rows, then header 2; chapter 0 is
    // closed and adds no rows.
    QList<QWidget*> shown{header(0), header(1)};
    for (qsizetype row = 0; row < lessons; ++row)
        shown << cell(1, row);
    shown << header(2);

    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    header(0)->setFocus(Qt::TabFocusReason);
    QList<QWidget*> tabbed{QApplication::focusWidget()};
    // Tab is pressed one time fewer than the expected list is long, and the focus is recorded
    // after each press.
    while (tabbed.size() < shown.size()) {
        press(Qt::Key_Tab);
        tabbed << QApplication::focusWidget();
    }
    EXPECT_EQ(tabbed, shown);

    // The walk starts from a mouse focus, with no ring shown, so the arrows must move the focus
    // even when it was not set by the keyboard.
    header(0)->setFocus(Qt::MouseFocusReason);
    QList<QWidget*> arrowed{header(0)};
    while (arrowed.size() < shown.size()) {
        press(Qt::Key_Down);
        arrowed << QApplication::focusWidget();
    }
    EXPECT_EQ(arrowed, shown);
    // The row the arrows reach shows the ring and is scrolled into view.
    QWidget* last = shown.last();
    EXPECT_TRUE(showsFocusRing(last));
    // The whole widget, mapped from its own origin into the viewport, must lie inside the viewport
    // rectangle, not just part of it.
    EXPECT_TRUE(table()->viewport()->rect().contains(
        QRect(last->mapTo(table()->viewport(), QPoint()), last->size())));
    // Up returns to the last lesson row, and the ring moves with it.
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), cell(1, lessons - 1));
    EXPECT_TRUE(showsFocusRing(cell(1, lessons - 1)));
    EXPECT_FALSE(showsFocusRing(last));
}

// At the start the window keeps the focus itself, so the first Tab lands on the list's first
// row, not the one after it.
TEST_F(ChapterListTest, TheFirstTabAtTheStartLandsOnTheFirstRow) {
    showTabBar();
    window().activateWindow();
    // The window must be active before the first Tab; processEvents then lets the focus settle.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &window());
    QTest::keyClick(&window(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), header(0));
    EXPECT_TRUE(showsFocusRing(header(0)));
}

// Tab from the tab bar's last item goes round to the list's first row, scrolled back into view.
TEST_F(ChapterListTest, TabFromTheTabBarWrapsToTheFirstRowScrolledIntoView) {
    // The window is small enough that opening chapter 1 makes the list longer than the viewport,
    // and scrolling to the bottom takes header 0 out of view.
    window().setStartSize({375, 400});
    showTabBar();
    tap(header(1));
    finishAnimations();
    QScrollBar* scroll = table()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), header(0)->height()) << "the list is longer than the window";
    scroll->setValue(scroll->maximum());
    const QWidget* viewport = table()->viewport();
    const auto inView = [&](const QWidget* row) {
        return viewport->rect().contains(QRect(row->mapTo(viewport, QPoint()), row->size()));
    };
    ASSERT_FALSE(inView(header(0)));

    // Item 3 is taken as the tab bar's last item, so Tab from it has to wrap round to the list.
    QAbstractButton* lastItem = tabs->tabBar()->itemButton(3);
    lastItem->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lastItem, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), header(0));
    EXPECT_TRUE(inView(header(0)));
    EXPECT_TRUE(showsFocusRing(header(0)));
}

TEST_F(ChapterListTest, TheNextLessonTakesTheFinishedLessonsPlace) {
    showTabBar();
    list->openLesson(0, 0, false);
    QPointer<LessonViewController> first = lessonScreenOnTop();
    ASSERT_TRUE(first);

    // Starting the next lesson from the finished screen puts the new screen in its place: the
    // stack becomes list then second screen.
    list->startLesson(lesson(0, 1), first, false);

    LessonViewController* second = lessonScreenOnTop();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->lesson(), lesson(0, 1));
    EXPECT_EQ(navigation->viewControllers(), (QList<LMRViewController*>{list, second}));
    // The finished screen is deleted later rather than during the call, so the test waits for its
    // guarded pointer to become null.
    EXPECT_TRUE(waitFor([&] { return first.isNull(); }));
    EXPECT_FALSE(tabs->tabBar()->isVisible());
}

TEST_F(ChapterListTest, AfterTheLastLessonTheListComesBackWithTheNextChapterOpen) {
    window().resize(320, 480);
    showTabBar();
    tap(header(2));
    list->openLesson(0, 2, false);
    LessonViewController* last = lessonScreenOnTop();
    ASSERT_NE(last, nullptr);

    // Shows the end screen for chapter 2, the chapter opened by the header tap.
    list->showChapterEndFor(lesson(2, 0)->chapter(), last);
    // The chapter end comes first; a chapter it cannot open brings the list back.
    ASSERT_TRUE(waitFor([&] { return settled(); }));
    auto* chapterEnd = qobject_cast<ChapterEndViewController*>(navigation->topViewController());
    ASSERT_NE(chapterEnd, nullptr);
    // A chapter made from bare JSON with only id 99 is one the list cannot open, which sends the
    // navigation back to the list.
    list->openChapter(std::make_shared<LMRChapter>(QJsonObject{{"id", 99}}), chapterEnd);

    EXPECT_TRUE(waitFor([&] { return settled() && navigation->topViewController() == list; }));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    // Chapter 3 follows the finished chapter 2, so it is the one open and chapter 2 is closed.
    EXPECT_EQ(list->model().expandedChapter(), 3);
    EXPECT_GT(table()->numberOfRowsInSection(3), 0);
    EXPECT_EQ(table()->numberOfRowsInSection(2), 0);
    // The header of the finished chapter is at the top.
    EXPECT_EQ(table()->contentOffset(), table()->rectForSection(2).top());
}

TEST_F(ChapterListTest, StateSetFromOutsideShowsAtTheNextReloadOrAppearance) {
    showTabBar();
    tap(header(0));
    // Tapping header 0 makes it the only open chapter; the lesson text stored for section 0 is the
    // one the header shows.
    EXPECT_EQ(list->expandedChapters(), QSet<qsizetype>{0});
    EXPECT_EQ(list->progressStringsForLessons().value(0), header(0)->lessonLabel()->text());

    // Closing every chapter reloads the whole table, with the texts set meanwhile.
    list->setProgressStringsForLessons({{0, QStringLiteral("4/4")}});
    list->setProgressStringsForChallenges({{0, QStringLiteral("2/2")}});
    // An empty notification is enough to close every chapter, and the reload it causes shows the
    // texts set just before.
    list->handleMultipleChaptersExpandableDisabledNotification({});
    EXPECT_TRUE(list->expandedChapters().isEmpty());
    for (qsizetype section = 0; section < table()->numberOfSections(); ++section)
        EXPECT_EQ(table()->numberOfRowsInSection(section), 0) << section;
    EXPECT_EQ(header(0)->lessonLabel()->text(), QStringLiteral("4/4"));
    EXPECT_EQ(header(0)->challengeLabel()->text(), QStringLiteral("2/2"));

    // A chapter set as open and the mark of an ended chapter open the following chapter when the
    // list appears again.
    const auto appearAgain = [this] {
        // Switching to the explore tab and back makes the list appear again; processEvents runs
        // the appearance before the checks.
        tabs->setSelectedIndex(qsizetype(TabBarItem::explore));
        tabs->setSelectedIndex(qsizetype(TabBarItem::quillo));
        processEvents();
    };
    list->setExpandedChapters({1});
    list->setShouldExpandNextChapter(true);
    EXPECT_TRUE(list->shouldExpandNextChapter());
    appearAgain();
    EXPECT_FALSE(list->shouldExpandNextChapter());
    // With chapter 1 set as open and the flag set, the appearance opens 1 + 1 = 2 and clears the
    // flag.
    EXPECT_EQ(list->expandedChapters(), QSet<qsizetype>{2});
    ASSERT_GT(table()->numberOfRowsInSection(2), 0);

    // Records set from outside colour the rows at the next reload.
    LessonProgress record;
    record.setTutorialId(127);
    // The record points at the first lesson row of chapter 2, the chapter just opened.
    record.setLessonId(*lesson(2, 0)->lessonId());
    record.setTries(1);
    list->setProgresses({record});
    EXPECT_EQ(list->progresses().size(), 1);
    table()->reloadData();
    // A solved row's title is drawn in the app colour, which shows the record was read at the
    // reload.
    EXPECT_EQ(cell(2, 0)->title()->palette().color(QPalette::WindowText),
              Colors::qcolor(Color::appColor()));

    // Another course shows from the next appearance on.
    list->setSelectedTutorial(
        std::make_shared<LMRTutorial>(QJsonObject{{"id", 9}, {"title", "Elsewhere"}}));
    appearAgain();
    EXPECT_EQ(list->title(), QStringLiteral("Elsewhere"));
    EXPECT_EQ(table()->numberOfSections(), 0);
}

TEST_F(ChapterListTest, ASavedRecordTurnsItsRowSolvedWhenItsCourseIsAnnounced) {
    showTabBar();
    tap(header(0));
    const auto titleColor = [this](qsizetype row) {
        return cell(0, row)->title()->palette().color(QPalette::WindowText);
    };
    // Unsolved rows have grey titles and solved rows have accent titles.
    const QColor grey = Colors::qcolor(Color::mediumGray());
    const QColor accent = Colors::qcolor(Color::appColor());
    ASSERT_EQ(titleColor(0), grey);

    LessonProgress record;
    record.setTutorialId(127);
    record.setTutorialVersion(1);
    record.setLessonId(*lesson(0, 0)->lessonId());
    record.setTries(1);
    // The record goes into the shared progress service, but the list only shows it after a
    // progress notification for its own course.
    ProgressService::shared().addProgress(record);

    NotificationCenter::defaultCenter().post(NotificationsConstants::tutorialProgress(),
                                             TutorialService::shared().tutorialWith(45));
    EXPECT_EQ(titleColor(0), grey) << "another course's progress changes nothing";

    NotificationCenter::defaultCenter().post(NotificationsConstants::tutorialProgress(),
                                             list->selectedTutorial());
    // Only the row of the recorded lesson turns accent; row 1 stays grey.
    EXPECT_EQ(titleColor(0), accent);
    EXPECT_EQ(titleColor(1), grey);
    EXPECT_EQ(header(0)->lessonLabel()->text(),
              QStringLiteral("1/%1").arg(lesson(0, 0)->chapter()->lessons().size()));

    // The challenge row keeps its own look.
    const qsizetype last = table()->numberOfRowsInSection(0) - 1;
    EXPECT_EQ(cell(0, last)->cellType(), ChapterListModel::CellType::challenge);
    EXPECT_EQ(cell(0, last)->separatorInset(),
              LMRTutorialChapterTableViewCell::challengeSeparatorInset);
    // Those lines are the rows' own, from their insets: the table draws none across.
    const QRect first = table()->rectForRowAtIndexPath({0, 0});
    // The pixel at x = 1 on the bottom line of row 0 lies inside the row's left inset, so a line
    // drawn across the whole table would give it the border colour.
    EXPECT_NE(table()->widget()->grab(first).toImage().pixelColor(1, first.height() - 1),
              Colors::qcolor(Color::border()));
}

TEST_F(ChapterListTest, ProgressStoredInAnEarlierRunShowsAtTheFirstAppearance) {
    // The store is filled before the list is shown, so the counts below can only come from what
    // the reopened store holds.
    const auto course = TutorialService::shared().tutorialWith(GeneralConstants::swiftTutorialID());
    ASSERT_TRUE(course);
    const auto& chapter = course->chapters()[0];
    LessonProgress record;
    record.setTutorialId(127);
    record.setTutorialVersion(1);
    // The record marks lesson index 1 of chapter 0 as tried, which gives that header 1 solved and
    // the next header 0 solved.
    record.setLessonId(*chapter->lessons()[1]->lessonId());
    record.setTries(1);
    ProgressService::shared().addProgress(record);
    // The store is opened again from its file, as on the next launch.
    ProgressDatabase::resetDefault();

    showTabBar();
    EXPECT_EQ(header(0)->lessonLabel()->text(),
              QStringLiteral("1/%1").arg(chapter->lessons().size()));
    EXPECT_EQ(header(1)->lessonLabel()->text(),
              QStringLiteral("0/%1").arg(course->chapters()[1]->lessons().size()));
    tap(header(0));
    // Only the recorded row turns accent; row 0 of the same chapter stays grey.
    EXPECT_EQ(cell(0, 1)->title()->palette().color(QPalette::WindowText),
              Colors::qcolor(Color::appColor()));
    EXPECT_EQ(cell(0, 0)->title()->palette().color(QPalette::WindowText),
              Colors::qcolor(Color::mediumGray()));
}

TEST_F(ChapterListTest, AHeaderTapTurnsItsArrowAndAChapterWithoutLessonsHasNone) {
    useSmallCourse();
    showTabBar();
    ASSERT_EQ(table()->numberOfSections(), 2);
    // A chapter with lessons gets an image named after the course and chapter index and shows an
    // arrow; the chapter with only a challenge gets the mystery icon and no arrow.
    EXPECT_EQ(header(0)->chapterImageName(), "127-chapter-0");
    EXPECT_TRUE(header(0)->isCollapseIconVisible());
    EXPECT_EQ(header(1)->chapterImageName(), "mystery-icon");
    EXPECT_FALSE(header(1)->isCollapseIconVisible());

    tap(header(0));
    // Two rows, one for each lesson of the first chapter.
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    // The arrow turns with an animation, so the test waits for it to reach the open angle rather
    // than checking at once.
    EXPECT_TRUE(waitFor([&] {
        return header(0)->collapseIconAngle() == LMRTutorialChapterSectionHeaderView::expandedAngle;
    }));

    tap(header(0));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(waitFor([&] {
        return header(0)->collapseIconAngle() ==
               LMRTutorialChapterSectionHeaderView::collapsedAngle;
    }));

    // A reload reuses the headers: the arrow comes back only where the chapter has lessons.
    table()->reloadData();
    EXPECT_TRUE(header(0)->isCollapseIconVisible());
    EXPECT_FALSE(header(1)->isCollapseIconVisible());
}

TEST_F(ChapterListTest, AHeaderWithoutATouchActionTakesNoClickNorKey) {
    showTabBar();
    LMRTutorialChapterSectionHeaderView* second = header(1);
    // The description starts with the class name and an opening parenthesis and ends with the
    // section number followed by a space.
    EXPECT_TRUE(
        second->description().startsWith(QLatin1String(second->metaObject()->className()) + u'('));
    EXPECT_TRUE(second->description().endsWith(QStringLiteral("; section = 1 ")))
        << second->description().toStdString();

    EXPECT_EQ(second->chapterIcon(), second->findChild<QLabel*>("chapterIcon"));
    EXPECT_EQ(second->collapseIcon(), second->findChild<QWidget*>("collapseIcon"));
    EXPECT_EQ(second->lessonIcon(), second->findChild<QLabel*>("lessonIcon"));
    EXPECT_EQ(second->challengeIcon(), second->findChild<QLabel*>("challengeIcon"));
    // Only direct children named tapRecognizer count, so a recognizer left behind after a
    // replacement would show up here.
    const auto recognizers = [second] {
        return second->findChildren<QObject*>("tapRecognizer", Qt::FindDirectChildrenOnly);
    };
    ASSERT_TRUE(second->touchAction());
    EXPECT_EQ(recognizers(), QList<QObject*>{second->tapRecognizer()});

    // Clearing the action removes the recognizer itself, not just the callback.
    second->setTouchAction(nullptr);
    EXPECT_FALSE(second->touchAction());
    EXPECT_FALSE(second->tapRecognizer());
    EXPECT_TRUE(recognizers().isEmpty());
    tap(second);
    second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second, Qt::Key_Space);
    // After a tap, a keyboard focus with Space, and the end of any animations, the header must
    // still be closed with its arrow at the closed angle and no rows.
    finishAnimations();
    EXPECT_FALSE(second->expanded());
    EXPECT_EQ(second->collapseIconAngle(), LMRTutorialChapterSectionHeaderView::collapsedAngle);
    EXPECT_EQ(table()->numberOfRowsInSection(1), 0);
    EXPECT_EQ(second->cursor().shape(), Qt::ArrowCursor);
    // Without an action the header gives no hand cursor and is no stop for keyboard focus.
    EXPECT_FALSE(KeyboardFocus::isStop(second)) << "nothing to press";

    // An action given again takes clicks again, once each.
    int runs = 0;
    // The first action adds 10 and is replaced at once; a single tap then leaves runs at 1,
    // whereas 11 would mean the old recognizer still fired.
    second->setTouchAction([&runs](LMRTutorialChapterSectionHeaderView*) { runs += 10; });
    QObject* replaced = second->tapRecognizer();
    second->setTouchAction([&runs](LMRTutorialChapterSectionHeaderView*) { ++runs; });
    EXPECT_NE(second->tapRecognizer(), replaced);
    EXPECT_EQ(recognizers(), QList<QObject*>{second->tapRecognizer()}) << "exactly one";
    tap(second);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(second->expanded());
    // Restoring an action also restores the hand cursor and strong focus.
    EXPECT_EQ(second->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(second->focusPolicy(), Qt::StrongFocus);
}

TEST_F(ChapterListTest, AProgressTextThatChangesOffScreenIsShownWhole) {
    // One chapter of twelve lessons: "0/12" becomes the wider "10/12".
    const QString tutorials = root() + QStringLiteral("/bundle/tutorials");
    ASSERT_TRUE(QDir().mkpath(tutorials + QStringLiteral("/127")));
    QJsonArray lessons;
    // Twelve lessons with ids 1 to 12, so ten solved ones turn the counter from 0/12 into the
    // wider 10/12.
    for (int id = 1; id <= 12; ++id)
        lessons.append(QJsonObject{{"id", id}, {"title", QString::number(id)}});
    const auto write = [&](const QString& path, const QJsonObject& json) {
        QFile file(tutorials + u'/' + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(json).toJson());
    };
    write(QStringLiteral("tutorials.json"),
          {{"tutorials",
            QJsonArray{QJsonObject{{"id", 127}, {"title", "Long"}, {"isAvailable", true}}}}});
    write(QStringLiteral("127/127-tutorial.json"),
          {{"tutorial",
            QJsonObject{{"version", 1},
                        {"chapters", QJsonArray{QJsonObject{
                                         {"id", 1}, {"title", "All"}, {"lessons", lessons}}}}}}});
    useBundleAt(root() + QStringLiteral("/bundle"));
    showTabBar();
    QLabel* counter = header(0)->lessonLabel();
    ASSERT_EQ(counter->text(), QStringLiteral("0/12"));
    // The width of the short text is the baseline that the wider counter must exceed.
    const int narrow = counter->width();

    // The learner is elsewhere (as when signing in from the account tab) while the progress of
    // another learner arrives.
    tabs->setSelectedIndex(qsizetype(TabBarItem::explore));
    processEvents();
    QList<LessonProgress> records;
    for (int id = 1; id <= 10; ++id) {
        LessonProgress record;
        record.setTutorialId(127);
        record.setTutorialVersion(1);
        record.setLessonId(id);
        record.setTries(1);
        records << record;
    }
    // Ten records, for lesson ids 1 to 10, all in course 127 version 1.
    ProgressService::shared().addProgresses(records);
    NotificationCenter::defaultCenter().post(NotificationsConstants::tutorialProgress(),
                                             list->selectedTutorial());
    tabs->setSelectedIndex(qsizetype(TabBarItem::quillo));
    processEvents();

    // Fetched again so the check reads the label the header holds after it reappears.
    counter = header(0)->lessonLabel();
    EXPECT_EQ(counter->text(), QStringLiteral("10/12"));
    EXPECT_GT(counter->width(), narrow);
    // At least as wide as its size hint means the whole of 10/12 fits and none of it is cut.
    EXPECT_GE(counter->width(), counter->sizeHint().width()) << "the counter is cut";
}

TEST_F(ChapterListTest, OpeningAndClosingAChapterFadesFromTheOldRowsWhileTheNewOnesTakeClicks) {
    showTabBar();
    // The fade is a child widget of the table named rowAnimation, and it lives only while the
    // animation runs.
    const auto fade = [this] { return table()->findChild<QWidget*>("rowAnimation"); };
    tap(header(0));
    ASSERT_NE(fade(), nullptr) << "a header tap reloads with the automatic animation";
    // The fade lets mouse events through, so the new rows under it already take clicks while the
    // old rows fade out.
    EXPECT_TRUE(fade()->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_GT(table()->numberOfRowsInSection(0), 1);
    // The rows are counted while the fade is still on, then the test waits for the fade widget to
    // be removed.
    EXPECT_TRUE(waitFor([&] { return fade() == nullptr; }));

    tap(header(0));
    EXPECT_NE(fade(), nullptr) << "closing fades too";
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(waitFor([&] { return fade() == nullptr; }));
}

TEST_F(ChapterListTest, TheFirstLessonOpensWithItsChapterInPlaceOfTheOpenOne) {
    showTabBar();
    tap(header(2));
    // Chapter 2 is open beforehand, so this shows the first lesson's chapter replacing it rather
    // than opening beside it.
    list->openFirstLesson(false);
    EXPECT_EQ(list->model().expandedChapter(), 0);
    EXPECT_GT(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table()->numberOfRowsInSection(2), 0);
    LessonViewController* screen = lessonScreenOnTop();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->lesson(), lesson(0, 0));
    // With false the lesson screen is already on top and no transition is in progress.
    EXPECT_FALSE(navigation->isTransitioning());
}

TEST_F(ChapterListTest, AChapterSetBeforeTheListAppearsIsTheOpenOne) {
    const auto course = TutorialService::shared().tutorialWith(GeneralConstants::swiftTutorialID());
    list = new LMRTutorialChapterViewController(course);
    // The chapter is chosen before the list is shown, so at its first appearance chapter 2 is the
    // only open chapter.
    list->setSelectedChapter(course->chapters()[2]);
    EXPECT_EQ(list->selectedChapter(), course->chapters()[2]);
    showWithRoot(list);
    EXPECT_EQ(table()->numberOfRowsInSection(2),
              course->chapters()[2]->lessonsAndChallenges().size());
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);

    // Setting the open index only takes effect at the reload that follows.
    list->setExpandedChapterIndex(1);
    table()->reloadData();
    EXPECT_EQ(table()->numberOfRowsInSection(2), 0);
    EXPECT_GT(table()->numberOfRowsInSection(1), 0);

    // Filling a row for display always gives it a fresh selected background.
    LMRTutorialChapterTableViewCell* row = cell(1, 0);
    row->setSelectedBackgroundColor(QColor(Qt::red));
    // Filling the row resets the red set just before to the table's selected colour.
    list->displayChapterCell(row, {1, 0});
    EXPECT_EQ(row->selectedBackgroundColor(),
              Colors::qcolor(Color::tableViewSelectedBackgroundViewColor()));
    EXPECT_EQ(row->title()->text(), lesson(1, 0)->title());

    // A title set to none leaves the row; the next read makes a fresh one in its place.
    QPointer<QLabel> title = row->title();
    const QRect titlePlace = title->geometry();
    // Setting no title deletes the old label, as its guarded pointer going null shows.
    row->setTitle(nullptr);
    EXPECT_TRUE(title.isNull());
    // Reading the title again makes an empty label in the row, visible and at the old label's
    // place.
    QLabel* fresh = row->title();
    EXPECT_TRUE(fresh->text().isEmpty());
    EXPECT_EQ(fresh->parentWidget(), row);
    EXPECT_EQ(fresh->geometry(), titlePlace);
    EXPECT_TRUE(fresh->isVisible());
    // An icon handed in takes the place of the one before.
    QPointer<QLabel> icon = row->icon();
    const QRect iconPlace = icon->geometry();
    auto* given = new QLabel;
    // The icon passed in replaces the old one, which is deleted, and takes its geometry in the
    // row.
    row->setIcon(given);
    EXPECT_TRUE(icon.isNull());
    EXPECT_EQ(row->icon(), given);
    EXPECT_EQ(given->parentWidget(), row);
    EXPECT_EQ(given->geometry(), iconPlace);

    // Reuse lets both go and makes the row a lesson row again.
    QPointer<QLabel> reusedTitle = row->title();
    QPointer<QLabel> reusedIcon = given;
    row->setCellType(LMRTutorialChapterTableViewCell::CellType::challenge);
    // Reuse deletes the title and icon and sets the type back to lesson, even after the row was
    // made a challenge.
    row->prepareForReuse();
    EXPECT_TRUE(reusedTitle.isNull());
    EXPECT_TRUE(reusedIcon.isNull());
    EXPECT_EQ(row->cellType(), LMRTutorialChapterTableViewCell::CellType::lesson);
}

TEST_F(ChapterListTest, RowsAndHeadersAreSizedByDeviceClass) {
    struct Case {
        DeviceProfile profile;
        int header;
        int row;
    };
    for (const Case& c :
         {Case{DeviceProfile::phone(), 78, 50}, Case{DeviceProfile::tablet(), 105, 78}}) {
        // The profile is set before each list is built, so each case's heights come from its own
        // device class.
        DeviceProfile::setCurrent(c.profile);
        list = new LMRTutorialChapterViewController(GeneralConstants::swiftTutorialID());
        showWithRoot(list);
        tap(header(0));
        const qsizetype rows = table()->numberOfRowsInSection(0);
        ASSERT_GT(rows, 0);
        EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height(), c.row);
        // The open section is one header plus its rows: on a phone, five rows give 78 + 5 × 50 =
        // 328.
        EXPECT_EQ(table()->rectForSection(0).height(), c.header + rows * c.row);
        // Section 1 starts where section 0 ends, spans the viewport width, and is a header only
        // because it is closed.
        EXPECT_EQ(table()->rectForSection(1),
                  QRect(0, c.header + int(rows) * c.row, table()->viewport()->width(), c.header));
    }
}

TEST_F(ChapterListTest, ItsAppearanceIsReportedWithTheCourse) {
    showTabBar();
    const QList<QJsonObject> records = test::analyticsRecords();
    ASSERT_FALSE(records.isEmpty());
    bool reported = false;
    for (const QJsonObject& record : records) {
        const QJsonObject properties = record.value("properties").toObject();
        // The OR keeps reported true once any record names the chapter screen with course 127;
        // later records cannot reset it.
        reported = reported || (properties.value("screen_name") == "course_chapters" &&
                                properties.value("course_id") == 127);
    }
    EXPECT_TRUE(reported);
}

} // namespace
