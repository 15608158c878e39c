/*
 * Opens each screen listed in sizedScreens in a fresh run of the application and checks that it
 * shows whole at every size in its rows. For each row, the test starts a run at the row's first
 * size and calls the screen's open to get an Opened of callbacks. It then resizes the window to
 * each size in turn and settles. At each size it checks that the window kept that size and its
 * minimum, and calls expectWhole. expectWhole reads the parts anew and checks overlaps, reach,
 * squeezing, whole text, eliding, the banner's width, the screen's own check and its Tab stop.
 * TearDown quits the run and puts the phone's profile back for the next parameter.
 */
#include "ApplicationRunTest.h"

#include "gui/backend/AspectFitImageView.h"
#include "gui/browse/LMRFeaturedCollectionViewCell.h"
#include "gui/kit/AnimatableView.h"
#include "gui/kit/ElidingLabel.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/LMRShareComposeViewController.h"
#include "gui/kit/PageControl.h"
#include "gui/player/LessonFeedbackBannerView.h"
#include "gui/player/SelectionOptionsView.h"
#include "gui/player/SelectionViewCollectionViewCell.h"
#include "gui/player/TextModuleView.h"
#include "gui/screens/ChapterEndViewController.h"

#include "core/catalogue/TutorialService.h"
#include "core/constants/UIConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/UserDefaults.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>
#include <optional>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// This is declared early because SizedScreen's open takes the fixture by reference before the
// class is defined.
class WindowSizesTest;

// A named part of a screen: a text, a field, a button, or a picture they must not cover.
struct ScreenPart {
    // The name is used only in failure messages; several parts may share one.
    QString name;
    // A QPointer, because a screen may delete the widget as it lays out; shows() then treats the
    // part as not shown.
    QPointer<QWidget> widget;
    // What of the widget the part is, in its coordinates; the whole widget when none.
    std::optional<QRect> area;
    // A control is inside the window, or in a scroll area that can bring it there.
    bool control = false;
};

// What a screen that has been opened shows, read anew at each size: a screen may make its views
// anew as it lays out.
struct Opened {
    // This is called again at every size rather than kept, so parts made anew by a layout are the
    // ones checked.
    std::function<QList<ScreenPart>()> parts;
    // A banner, which is as wide as the banners are at the window's size.
    std::function<QWidget*()> banner;
    // A control that Tab reaches from the one before it (`from`) and brings into view with its
    // ring.
    std::function<std::pair<QWidget*, QWidget*>()> tabStop;
    // What else the screen does at every size.
    std::function<void()> check = {};
};

// One test parameter: a screen, the look and sign-in state of the run it opens in, and how it is
// opened.
struct SizedScreen {
    // The name also becomes the test's parameter name through the suite's name generator, so it
    // must be a valid gtest name.
    const char* name;
    // Chooses the device profile of the run and the default sizes in sizeRows.
    bool tablet;
    // Passed to startAgain for each new run.
    bool signedIn;
    std::function<Opened(WindowSizesTest&)> open;
    // The sizes it is looked at in, each row in one run, the first the window's start size (a
    // start below the look's minimum is a small screen's); the usual ones when none are named.
    QList<QList<QSize>> sizes = {};
};

// gtest calls this to print a parameter, so messages show the screen's name instead of the
// struct's bytes.
void PrintTo(const SizedScreen& screen, std::ostream* os) {
    *os << screen.name;
}

// The parts named, those of them that exist: texts and pictures, or controls.
QList<ScreenPart> namedParts(const QWidget* screen, const QStringList& names, bool controls) {
    // findChildren searches the whole tree below the screen by object name. A name that matches
    // nothing adds no part, and a name that matches several widgets adds each of them under that
    // name.
    QList<ScreenPart> parts;
    for (const QString& name : names) {
        for (QWidget* widget : screen->findChildren<QWidget*>(name))
            parts.append({name, widget, std::nullopt, controls});
    }
    return parts;
}

// Every screen the window shows whole at every size the window allows: each screen is opened
// in a run of the application at a size, and looked at there and after the window has been
// resized while it is open.
class WindowSizesTest : public ApplicationRunTest, public testing::WithParamInterface<SizedScreen> {
public:
    // The run is quit only if one exists. The profile goes back to the phone because startAt may
    // have switched it to the tablet.
    void TearDown() override {
        if (app)
            quit();
        DeviceProfile::setCurrent(DeviceProfile::phone());
        ApplicationRunTest::TearDown();
    }

    using ApplicationRunTest::chapterList;
    using ApplicationRunTest::child;
    using ApplicationRunTest::frontmost;
    using ApplicationRunTest::loginPage;
    using ApplicationRunTest::onboarding;
    using ApplicationRunTest::openLesson;
    using ApplicationRunTest::presentEarnedBadge;
    using ApplicationRunTest::selectTab;
    using ApplicationRunTest::settingsRow;
    using ApplicationRunTest::settle;
    using ApplicationRunTest::tabs;

    // A new run of the application in the screen's look, its window started at that size.
    void startAt(QSize size) {
        // The profile is set before startAgain, so the new run lays out in that look from its
        // first frame.
        DeviceProfile::setCurrent(GetParam().tablet ? DeviceProfile::tablet()
                                                    : DeviceProfile::phone());
        ASSERT_NO_FATAL_FAILURE(startAgain(GetParam().signedIn));
        // The start size is applied to the new run's window, then settle lets the layout finish
        // before the screen is opened.
        app->window().setStartSize(size);
        settle();
    }

    // The sizes the screen is looked at in, each row in one run: the look's smallest window, a
    // tall one, a wide and short one, and a resize from one to another while the screen is open.
    QList<QList<QSize>> sizeRows() const {
        // Sizes named by the screen replace the defaults entirely.
        if (!GetParam().sizes.isEmpty())
            return GetParam().sizes;
        const QSize smallest =
            UIConstants::minimumWindowSize(GetParam().tablet ? DeviceProfile::tablet()
                                                             : DeviceProfile::phone())
                .toSize();
        const QSize tall = GetParam().tablet ? QSize(768, 1024) : QSize(375, 667);
        const QSize wide(1280, 480);
        // For a phone, the last row starts the run at 375x667. It then resizes the open screen to
        // the smallest size, to 1280x480 and back, so a screen that lays out only once fails
        // there.
        return {{smallest}, {tall}, {wide}, {tall, smallest, wide, tall}};
    }

    // Checks one size, in this order: collect the parts that show, check pairs for overlap, check
    // controls and labels, check the banner, check eliding across the whole window, then run the
    // screen's check and its Tab stop.
    void expectWhole(const Opened& opened) {
        QList<ScreenPart> shown;
        for (const ScreenPart& part : opened.parts()) {
            // Hidden parts, including those under a hidden ancestor, and fully transparent
            // animated views are left out of every check below.
            if (!shows(part))
                continue;
            // Only a picture may shrink to nothing.
            if (inWindow(part).isEmpty())
                EXPECT_TRUE(part.area) << part.name.toStdString() << " has no room";
            else
                shown.append(part);
        }
        EXPECT_FALSE(shown.isEmpty()) << "nothing of the screen shows";
        // Each pair of parts is compared once, a against every b after it.
        for (qsizetype a = 0; a < shown.size(); ++a) {
            for (qsizetype b = a + 1; b < shown.size(); ++b) {
                // A part inside another is no covering.
                if (shown[a].widget->isAncestorOf(shown[b].widget) ||
                    shown[b].widget->isAncestorOf(shown[a].widget))
                    continue;
                // The rectangles are clipped by their ancestors first, so parts that only overlap
                // where one of them is scrolled or cut away do not count.
                EXPECT_FALSE(visibleRect(shown[a]).intersects(visibleRect(shown[b])))
                    << shown[a].name.toStdString() << " and " << shown[b].name.toStdString()
                    << " overlap";
            }
        }
        // std::as_const keeps the range loop from detaching the implicitly shared list.
        for (const ScreenPart& part : std::as_const(shown)) {
            if (part.control) {
                expectReachable(part);
                // A control may be taller than its minimum size hint, but never shorter.
                EXPECT_GE(part.widget->height(), part.widget->minimumSizeHint().height())
                    << part.name.toStdString() << " is squeezed";
            }
            if (const auto* label = qobject_cast<const QLabel*>(part.widget.data()))
                expectWholeText(part.name, label);
        }
        if (opened.banner) {
            const QWidget* banner = opened.banner();
            ASSERT_NE(banner, nullptr);
            // The width is compared with bannerWidth rounded to whole pixels.
            EXPECT_EQ(banner->width(), qRound(UIConstants::bannerWidth()))
                << "the banner is not as wide as the banners are at this size";
            if (const auto* feedback = qobject_cast<const LessonFeedbackBannerView*>(banner);
                feedback && feedback->textModuleView()) {
                EXPECT_EQ(feedback->textModuleView()->lineWidth(),
                          banner->width() - 2 * LessonFeedbackBannerView::margin)
                    << "the banner's text does not flow across it";
            }
        }
        // This covers every visible label in the window, not only the named parts, so any cut text
        // anywhere must show an ellipsis.
        for (const QLabel* label : app->window().findChildren<QLabel*>()) {
            if (label->isVisible())
                expectEllipsisWhereCut(label);
        }
        if (opened.check)
            opened.check();
        if (opened.tabStop) {
            // A screen without a Tab stop leaves tabStop empty and skips this.
            const auto [from, stop] = opened.tabStop();
            ASSERT_TRUE(from && stop);
            // Focus is first put on `from`, as Tab would, so the Tab key below starts from there.
            from->setFocus(Qt::TabFocusReason);
            QTest::keyClick(from, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), stop)
                << stop->objectName().toStdString() << " is no Tab stop";
            // In view with its ring, which may lie outside it.
            const ScreenPart ringed{stop->objectName(), stop,
                                    FocusRing::shownOutlineOf(stop).rect.toAlignedRect(), true};
            EXPECT_EQ(visibleRect(ringed), inWindow(ringed))
                << stop->objectName().toStdString() << " or its ring lies out of view";
            // Focus is cleared so the focus set here is not left on the screen for the next size's
            // checks.
            from->clearFocus();
        }
    }

private:
    // Returns false for a deleted widget and for an invisible one (isVisible is false under a
    // hidden ancestor too). Returns false for an AnimatableView whose alpha is zero, and true
    // otherwise.
    static bool shows(const ScreenPart& part) {
        if (!part.widget || !part.widget->isVisible())
            return false;
        if (const auto* animated = qobject_cast<const AnimatableView*>(part.widget.data());
            animated && animated->alpha() == 0)
            return false;
        return true;
    }

    // Where the part is in the window.
    static QRect inWindow(const ScreenPart& part) {
        // Only the position is mapped to window coordinates; the size is kept, since mapTo does
        // not scale.
        const QRect area = part.area.value_or(part.widget->rect());
        return {part.widget->mapTo(part.widget->window(), area.topLeft()), area.size()};
    }
    // What of it shows: every widget around it cuts it.
    static QRect visibleRect(const ScreenPart& part) {
        // Each ancestor's rectangle, up to and including the window, which maps to its own origin,
        // is intersected in. For example, a part 40 wide at x 350 in a 375-wide window keeps 25 of
        // its width.
        QRect visible = inWindow(part);
        for (const QWidget* holder = part.widget->parentWidget(); holder;
             holder = holder->parentWidget())
            visible &= QRect(holder->mapTo(holder->window(), QPoint()), holder->size());
        return visible;
    }

    // Looks for the nearest scroll area whose viewport holds the widget; scroll bars and other
    // children of an area outside its viewport are passed over. The first such area decides the
    // check, and outer ones are not looked at. Without any, the part must lie inside the window
    // and be unclipped.
    void expectReachable(const ScreenPart& part) {
        const QString name = part.name;
        const QRect rect = inWindow(part);
        for (QWidget* holder = part.widget->parentWidget(); holder;
             holder = holder->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(holder);
            if (!area || !area->viewport()->isAncestorOf(part.widget))
                continue;
            const ScreenPart viewport{u"viewport"_s, area->viewport(), std::nullopt, true};
            EXPECT_EQ(visibleRect(viewport), inWindow(viewport))
                << name.toStdString() << " scrolls in a view cut off";
            EXPECT_TRUE(scrollsInto(rect, inWindow(viewport), area))
                << name.toStdString() << " cannot be scrolled into view";
            return;
        }
        EXPECT_TRUE(app->window().rect().contains(rect) && visibleRect(part) == rect)
            << name.toStdString() << " lies cut off";
    }

    // Whether a scroll of the area within its range brings the rectangle into the viewport.
    static bool scrollsInto(QRect rect, QRect viewport, const QAbstractScrollArea* area) {
        // This treats scroll bar values as pixels. A scroll d fits when it keeps both ends in view
        // (end - viewEnd <= d <= start - viewStart) and stays within the bar's range. For example,
        // with a rect from 900 to 940, a view from 100 to 700 and a bar at 0 with maximum 500, the
        // range [240, 500] is not empty.
        const auto fits = [](int start, int end, int viewStart, int viewEnd,
                             const QScrollBar* bar) {
            // A scroll by d moves the content by -d.
            const int least = std::max(end - viewEnd, bar->minimum() - bar->value());
            const int most = std::min(start - viewStart, bar->maximum() - bar->value());
            return least <= most;
        };
        return fits(rect.left(), rect.right(), viewport.left(), viewport.right(),
                    area->horizontalScrollBar()) &&
               fits(rect.top(), rect.bottom(), viewport.top(), viewport.bottom(),
                    area->verticalScrollBar());
    }

    // A line of text that does not fit where its label shows ends in an ellipsis.
    static void expectEllipsisWhereCut(const QLabel* label) {
        // Empty labels, labels showing a pixmap and wrapped labels have no single line to elide.
        if (label->text().isEmpty() || !label->pixmap().isNull() || label->wordWrap())
            return;
        // The label's room, as far as what holds it shows it; a scroll area shows the rest.
        QRect room(label->mapTo(label->window(), label->contentsRect().topLeft()),
                   label->contentsRect().size());
        for (const QWidget* holder = label->parentWidget(); holder;
             holder = holder->parentWidget()) {
            if (qobject_cast<const QAbstractScrollArea*>(holder->parentWidget()))
                break;
            const QRect shown(holder->mapTo(holder->window(), QPoint()), holder->size());
            room.setLeft(std::max(room.left(), shown.left()));
            room.setRight(std::min(room.right(), shown.right()));
        }
        // Out of sight, on a page turned away.
        if (room.width() <= 0)
            return;
        // An ElidingLabel keeps its full text in text() and what it draws in shownText(), so the
        // check looks at the drawn text.
        const auto* eliding = qobject_cast<const ElidingLabel*>(label);
        const QString shown = eliding ? eliding->shownText() : label->text();
        // If the full text fits the room, nothing needs eliding and no ellipsis is required.
        if (label->fontMetrics().horizontalAdvance(label->text()) <= room.width())
            return;
        // The cut text must end in the ellipsis character and fit the room itself.
        EXPECT_TRUE(shown.endsWith(u'…') &&
                    label->fontMetrics().horizontalAdvance(shown) <= room.width())
            << label->objectName().toStdString() << " shows \"" << shown.toStdString()
            << "\" cut at " << room.width() << " points";
    }

    // For parts only, and against the label's own contents rectangle with no clipping by holders.
    // Wrapped text must need no more height at its width than the label has. A single line must
    // fit both ways, and for an ElidingLabel that means its full text.
    static void expectWholeText(const QString& name, const QLabel* label) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << name.toStdString() << " is cut off at the bottom";
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width())
                << name.toStdString() << " is cut off at the side";
            EXPECT_LE(metrics.height(), room.height())
                << name.toStdString() << " is cut off at the bottom";
        }
    }
};

// Each row runs in a fresh application, so the first size of a row is always the window's start
// size.
TEST_P(WindowSizesTest, EveryScreenIsWholeAtEverySizeTheWindowAllows) {
    for (const QList<QSize>& sizes : sizeRows()) {
        ASSERT_NO_FATAL_FAILURE(startAt(sizes.first()));
        // The minimum is read before the screen opens; opening or resizing the screen must not
        // change it.
        const QSize minimum = app->window().minimumSize();
        const Opened opened = GetParam().open(*this);
        // A screen must name its parts; the other callbacks may be empty.
        ASSERT_TRUE(opened.parts);
        settle();
        // The first size is the start size, so the first resize leaves the window as it is and
        // checks the screen where it opened.
        for (const QSize& size : sizes) {
            app->window().resize(size);
            settle();
            // Every failure below is labelled with the screen's name and the size, such as
            // "LoginForm at 320x481".
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3")
                             .arg(QLatin1String(GetParam().name))
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            EXPECT_EQ(app->window().size(), size) << "the screen changed the window's size";
            EXPECT_EQ(app->window().minimumSize(), minimum)
                << "the screen changed the window's minimum";
            expectWhole(opened);
        }
    }
}

// The introduction page at that index, with its sentence and its pictures.
Opened introductionPage(WindowSizesTest& test, int page) {
    // This waits for an onboarding that exists and is out of any transition before turning to the
    // page.
    EXPECT_TRUE(
        waitUntil([&] { return test.onboarding() && !test.onboarding()->isInTransition(); }));
    QPointer<LMROnboardingViewController> onboarding = test.onboarding();
    onboarding->scrollToPage(page, false);
    // Indexed by page, so the page is 0, 1 or 2 here. For example, page 1 checks the two text
    // boxes, the keyboard and onboardingLabel1 as texts, and the page control as a control.
    static const QStringList pictures[] = {
        {u"onboardingLogo"_s, u"onboardingPhone"_s},
        {u"onboardingTextBox1"_s, u"onboardingTextBox2"_s, u"onboardingKeyboard"_s},
        {u"onboardingTextBox1"_s, u"onboardingTextBox2"_s, u"onboardingOutput"_s,
         u"onboardingVisibleIf"_s}};
    // Fields in Opened's order: parts, no banner, no Tab stop, and the dot check.
    return {[onboarding, page] {
                return namedParts(onboarding,
                                  pictures[page] + QStringList{u"onboardingLabel%1"_s.arg(page)},
                                  false) +
                       namedParts(onboarding, {u"onboardingPageControl"_s}, true);
            },
            {},
            {},
            [&test, onboarding, page] {
                // A click on each dot turns to its page; the last one's, the login, locks the
                // introduction, so that dot is only aimed at.
                auto* dots = onboarding->findChild<PageControl*>(u"onboardingPageControl"_s);
                QWidget* window = onboarding->window();
                for (int dot = 0; dot < dots->numberOfPages(); ++dot) {
                    const QPoint at = dots->mapTo(window, dots->dotRect(dot).center().toPoint());
                    // childAt returns the deepest widget under the point, so equality means that
                    // neither a cover nor a child of the dots lies there.
                    EXPECT_EQ(window->childAt(at), dots) << "dot " << dot << " lies covered";
                    if (dot == dots->numberOfPages() - 1)
                        continue;
                    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
                    test.settle();
                    // After a click on a dot the onboarding's time() must equal that dot's index.
                    EXPECT_EQ(onboarding->time(), dot) << "dot " << dot << " takes no click";
                }
                // The page is turned back so the next size checks the same page.
                onboarding->scrollToPage(page, false);
                test.settle();
            }};
}

// The sign-up or login form on the onboarding's last page, its fields shown.
Opened form(WindowSizesTest& test, bool login) {
    // One of two buttons is clicked to bring up the fields, and the parts are read only once they
    // show.
    QPointer<AuthenticationViewController> page = test.loginPage();
    test.child<QAbstractButton>(page, login ? "authAccountButton" : "authLoginSignupButton")
        ->click();
    EXPECT_TRUE(waitUntil([page] { return page->textFieldsShowing(); }));
    return {[page] {
                auto* illustration = page->findChild<AspectFitImageView*>(u"authIllustration"_s);
                // The illustration's area is its drawn image rectangle, so it is the one part here
                // that may shrink to nothing without failing.
                return QList<ScreenPart>{{u"authIllustration"_s, illustration,
                                          illustration->imageRect().toAlignedRect(), false}} +
                       namedParts(page, {u"authTitle"_s}, false) +
                       namedParts(page,
                                  {u"authPolicyText"_s, u"authFacebookButton"_s,
                                   u"authEmailField"_s, u"authPasswordField"_s,
                                   u"authLoginSignupButton"_s, u"authNoAccountButton"_s,
                                   u"authForgotPasswordButton"_s, u"authAccountButton"_s},
                                  true);
            },
            {},
            [page] {
                // Tab from the email field must reach the password field.
                return std::pair(page->findChild<QWidget*>(u"authEmailField"_s),
                                 page->findChild<QWidget*>(u"authPasswordField"_s));
            }};
}

// These are shared by both goal screens, whether pushed on a phone or shown as a sheet.
const QStringList goalTexts{u"setGoalLogo"_s, u"setGoalTitle"_s, u"navigationBarTitle"_s};
const QStringList goalControls{u"dontSetGoalButton"_s, u"setGoalButton"_s, u"setGoalCloseButton"_s,
                               u"navigationBarBackButton"_s};

QList<ScreenPart> goalParts(const QWidget* screen) {
    QList<ScreenPart> parts =
        namedParts(screen, goalTexts, false) + namedParts(screen, goalControls, true);
    // Each row, and the texts in it, which must show whole.
    for (QWidget* row : screen->findChildren<QWidget*>()) {
        if (!row->objectName().startsWith(u"setGoalOption"_s))
            continue;
        parts.append({row->objectName(), row, std::nullopt, true});
        for (QLabel* text : row->findChildren<QLabel*>())
            parts.append({row->objectName() + u" text"_s, text, std::nullopt, false});
    }
    return parts;
}

// The goal screen from the Account tab's row: pushed on a phone, a sheet on a tablet.
Opened goalFromTheAccountRow(WindowSizesTest& test) {
    // Tab 3 and the navigation controller at index 3 are the same tab.
    test.selectTab(3);
    static_cast<QAbstractButton*>(test.settingsRow(SettingsTable::Action::setGoal))->click();
    LMRNavigationController* navigation = test.tabs()->viewControllers()[3];
    EXPECT_TRUE(waitUntil([&] {
        const LMRViewController* sheet = test.frontmost();
        // The wait ends on one of two cases: a frontmost sheet out of its transition, or a stack
        // of two controllers at rest after a push.
        return sheet ? !sheet->isInTransition()
                     : navigation->viewControllers().size() == 2 && !navigation->isTransitioning();
    }));
    // The parts are searched under the sheet when there is one, and under the navigation
    // controller otherwise.
    QPointer<LMRViewController> shown =
        test.frontmost() ? test.frontmost() : static_cast<LMRViewController*>(navigation);
    return {[shown] { return goalParts(shown); }, {}, {}};
}

// The introduction's pages in the tablet's look, from its smallest window up, and in the
// phone's just above its smallest and wide.
const QList<QList<QSize>> tabletIntroductionSizes{
    {{600, 480}}, {{768, 700}}, {{1024, 768}}, {{1024, 768}, {600, 480}, {768, 700}}};
const QList<QList<QSize>> phoneIntroductionSizes{
    {{320, 481}}, {{320, 520}}, {{1280, 480}}, {{320, 481}, {320, 520}, {1280, 480}}};

// Fields in SizedScreen's order: name, tablet, signed in, open, and optional sizes.
const SizedScreen sizedScreens[] = {
    {"IntroductionPage1", false, false,
     [](WindowSizesTest& test) { return introductionPage(test, 0); }},
    {"IntroductionPage2", false, false,
     [](WindowSizesTest& test) { return introductionPage(test, 1); }},
    {"IntroductionPage3", false, false,
     [](WindowSizesTest& test) { return introductionPage(test, 2); }},
    {"SignUpForm", false, false, [](WindowSizesTest& test) { return form(test, false); }},
    {"LoginForm", false, false, [](WindowSizesTest& test) { return form(test, true); }},
    {"GoalFromTheAccountRow", false, true, goalFromTheAccountRow},
    {"GoalFromTheChapterEnd", false, true,
     [](WindowSizesTest& test) {
         // Offered once: as if never offered before.
         UserDefaults::standard().setSetGoalShownAfterChapterEnd(false);
         const auto course = TutorialService::shared().tutorialWith(127);
         test.chapterList()->showChapterEndFor(course->chapters().first(), nullptr);
         LMRNavigationController* navigation = test.tabs()->viewControllers()[0];
         EXPECT_TRUE(waitUntil([&] {
             return qobject_cast<ChapterEndViewController*>(navigation->topViewController()) &&
                    !navigation->isTransitioning();
         }));
         // The banner tap opens the goal picker, which the wait below expects frontmost, visible
         // and at rest.
         static_cast<ChapterEndViewController*>(navigation->topViewController())->bannerWasTapped();
         EXPECT_TRUE(waitUntil([&] {
             return test.frontmost() && test.frontmost()->isVisible() &&
                    !test.frontmost()->isInTransition();
         }));
         QPointer<LMRViewController> picker = test.frontmost();
         return Opened{[picker] { return goalParts(picker); }, {}, {}};
     }},
    {"ChapterEndWithItsBanner", false, true,
     [](WindowSizesTest& test) {
         const auto course = TutorialService::shared().tutorialWith(127);
         test.chapterList()->showChapterEndFor(course->chapters().first(), nullptr);
         LMRNavigationController* navigation = test.tabs()->viewControllers()[0];
         QPointer<LMRViewController> screen;
         EXPECT_TRUE(waitUntil([&] {
             screen = qobject_cast<ChapterEndViewController*>(navigation->topViewController());
             const QWidget* banner =
                 screen ? screen->findChild<QWidget*>(u"chapterEndBanner"_s) : nullptr;
             // bottom() is inclusive, so a banner whose bottom row is 666 on a 667-tall screen
             // sits at the screen's bottom edge.
             return banner && banner->geometry().bottom() + 1 == screen->height();
         }));
         return Opened{[screen] {
                           return namedParts(screen,
                                             {u"chapterEndImage"_s, u"chapterEndTitle"_s,
                                              u"chapterEndEnjoy"_s},
                                             false) +
                                  namedParts(screen,
                                             {u"chapterEndYesButton"_s, u"chapterEndNoButton"_s,
                                              u"chapterEndBanner"_s},
                                             true);
                       },
                       {},
                       [screen] {
                           // Tab goes round from the banner to the thumbs.
                           return std::pair(screen->findChild<QWidget*>(u"chapterEndBanner"_s),
                                            screen->findChild<QWidget*>(u"chapterEndYesButton"_s));
                       }};
     }},
    {"ReportSheetsTextPage", false, true,
     [](WindowSizesTest& test) {
         LessonViewController* lesson = test.openLesson(1, 0);
         test.child<QAbstractButton>(lesson, "reportButton")->click();
         EXPECT_TRUE(
             waitUntil([&] { return test.frontmost() && !test.frontmost()->isInTransition(); }));
         QPointer<LMRViewController> sheet = test.frontmost();
         // The option row brings up the text page whose parts are listed below.
         test.child<QAbstractButton>(sheet, "reportOptionRow")->click();
         test.settle();
         return Opened{
             [sheet] {
                 return namedParts(sheet, {u"reportTitle"_s, u"reportFileLabel"_s}, false) +
                        namedParts(sheet,
                                   {u"reportCloseButton"_s, u"reportTextView"_s, u"reportButton"_s},
                                   true);
             },
             {},
             {}};
     }},
    {"WrongAnswerBanner", false, true,
     [](WindowSizesTest& test) {
         QPointer<LessonViewController> lesson = test.openLesson(1, 0);
         // The first card whose text differs from that quotation is clicked, and the wait below
         // expects a banner of the wrong type.
         for (SelectionViewCollectionViewCell* card : lesson->selectionOptionsView()->cells()) {
             if (card->text().string() != u"\"Good morning!\""_s) {
                 card->click();
                 break;
             }
         }
         EXPECT_TRUE(waitUntil([lesson] {
             return lesson->bannerView() &&
                    lesson->bannerView()->type() == LessonFeedbackBannerType::wrong;
         }));
         // The banner callback makes expectWhole check the banner's width and its text's line
         // width at each size.
         return Opened{[lesson] {
                           return namedParts(lesson, {u"lessonHeader"_s}, false) +
                                  namedParts(lesson, {u"feedbackBanner"_s}, true);
                       },
                       [lesson]() -> QWidget* { return lesson->bannerView(); },
                       {}};
     }},
    {"TabletExplore", true, true,
     [](WindowSizesTest& test) {
         test.selectTab(1);
         QPointer<LMRViewController> explore = test.tabs()->exploreViewController();
         return Opened{[explore] {
                           QList<ScreenPart> parts;
                           // Tiles are found by object name. Each tile is named after its name
                           // label, checked as a control, and each label in it is checked as text.
                           for (QWidget* tile :
                                explore->findChildren<QWidget*>(u"ExploreCollectionViewCell"_s)) {
                               const QString name =
                                   u"tile "_s +
                                   tile->findChild<QLabel*>(u"exploreTileName"_s)->text();
                               parts += QList<ScreenPart>{{name, tile, std::nullopt, true}};
                               for (QLabel* text : tile->findChildren<QLabel*>())
                                   parts.append({name + u" "_s + text->objectName(), text,
                                                 std::nullopt, false});
                           }
                           return parts;
                       },
                       {},
                       {}};
     }},
    {"TabletLesson", true, true,
     [](WindowSizesTest& test) {
         QPointer<LessonViewController> lesson = test.openLesson(0, 0);
         return Opened{[lesson] {
                           return namedParts(lesson, {u"lessonHeader"_s}, false) +
                                  namedParts(lesson,
                                             {u"textModule"_s, u"codeModule"_s, u"codeOutput"_s,
                                              u"solveButtonView"_s},
                                             true);
                       },
                       {},
                       {}};
     }},
    {"TabletGoal", true, true, goalFromTheAccountRow},
    {"ShareComposer", false, true,
     [](WindowSizesTest& test) {
         // The tweet button on the earned badge opens the share composer, which the wait below
         // expects frontmost and at rest.
         LMRViewController* badge = test.presentEarnedBadge();
         test.child<QAbstractButton>(badge, "badgeTweetButton")->click();
         EXPECT_TRUE(waitUntil([&] {
             return qobject_cast<LMRShareComposeViewController*>(test.frontmost()) &&
                    !test.frontmost()->isInTransition();
         }));
         // The cast to the dimming controller gives access to its card, which is checked as a
         // control.
         QPointer<LMRDimmingViewController> composer =
             qobject_cast<LMRDimmingViewController*>(test.frontmost());
         return Opened{[composer] {
                           return QList<ScreenPart>{{u"composer's card"_s, composer->card(),
                                                     std::nullopt, true}} +
                                  namedParts(composer, {u"composeImage"_s, u"composeLink"_s},
                                             false) +
                                  namedParts(composer,
                                             {u"composeText"_s, u"composeCancelButton"_s,
                                              u"composePostButton"_s},
                                             true);
                       },
                       {},
                       {}};
     }},
    {"ChapterListFromASmallStart",
     false,
     true,
     [](WindowSizesTest& test) {
         QPointer<LMRTutorialChapterViewController> list = test.chapterList();
         // The second chapter open, with its lessons' titles.
         list->tableView()->headerViewForSection(1)->click();
         test.settle();
         // The table view is checked as text only, so it is not held to being reachable.
         return Opened{[list] { return namedParts(list, {u"tableView"_s}, false); }, {}, {}};
     },
     {{{308, 547}}, {{308, 547}, {375, 667}, {308, 547}}}},
    {"TabletIntroductionPage1", true, false,
     [](WindowSizesTest& test) { return introductionPage(test, 0); }, tabletIntroductionSizes},
    {"TabletIntroductionPage2", true, false,
     [](WindowSizesTest& test) { return introductionPage(test, 1); }, tabletIntroductionSizes},
    {"TabletIntroductionPage3", true, false,
     [](WindowSizesTest& test) { return introductionPage(test, 2); }, tabletIntroductionSizes},
    {"IntroductionPage1AboveItsMinimum", false, false,
     [](WindowSizesTest& test) { return introductionPage(test, 0); }, phoneIntroductionSizes},
    {"IntroductionPage2AboveItsMinimum", false, false,
     [](WindowSizesTest& test) { return introductionPage(test, 1); }, phoneIntroductionSizes},
    {"IntroductionPage3AboveItsMinimum", false, false,
     [](WindowSizesTest& test) { return introductionPage(test, 2); }, phoneIntroductionSizes},
    {"ExploreInAWideWindow",
     false,
     true,
     [](WindowSizesTest& test) {
         test.selectTab(1);
         QPointer<LMRNavigationController> navigation = test.tabs()->viewControllers()[1];
         // Only visible cards are taken, and the lookup is repeated each time it is called, so
         // cards made by a relayout are seen.
         const auto cards = [navigation] {
             QList<LMRFeaturedCollectionViewCell*> shown;
             for (auto* card : navigation->findChildren<LMRFeaturedCollectionViewCell*>()) {
                 if (card->isVisible())
                     shown.append(card);
             }
             return shown;
         };
         return Opened{[navigation, cards] {
                           QList<ScreenPart> parts =
                               namedParts(navigation, {u"navigationBar"_s}, false);
                           for (LMRFeaturedCollectionViewCell* card : cards()) {
                               // The title and subtitle rectangles are given as areas, so either
                               // may be empty without failing; the check below holds each inside
                               // its card.
                               parts.append({u"featured title"_s, card,
                                             card->titleRect().toAlignedRect(), false});
                               parts.append({u"featured subtitle"_s, card,
                                             card->subtitleRect().toAlignedRect(), false});
                           }
                           return parts;
                       },
                       {},
                       {},
                       [cards] {
                           for (const LMRFeaturedCollectionViewCell* card : cards()) {
                               const QRectF inside(card->rect());
                               EXPECT_TRUE(inside.contains(card->titleRect()))
                                   << "the title runs out of its card";
                               EXPECT_TRUE(inside.contains(card->subtitleRect()))
                                   << "the subtitle runs out of its card";
                           }
                       }};
     },
     {{{1920, 1200}}, {{1440, 900}}, {{375, 667}, {1920, 1200}}}},
    {"LoginFormFromASmallStart",
     false,
     false,
     [](WindowSizesTest& test) {
         Opened opened = form(test, true);
         QPointer<QAbstractScrollArea> scroll =
             test.onboarding()->loginViewController()->findChild<QAbstractScrollArea*>(
                 u"authScrollView"_s);
         // This adds to the form's opened callbacks a check for a start at 300x400, which is
         // shorter than the form.
         opened.check = [scroll] {
             // An effect draws the fields from a picture of them, which the window system's
             // scrolling leaves where it was: shown, they are drawn as they are.
             const QGraphicsEffect* fade =
                 scroll->findChild<QWidget*>(u"authTextFields"_s)->graphicsEffect();
             EXPECT_FALSE(fade && fade->isEnabled()) << "the fields are drawn through an effect";
             // The window is shorter than the form, which scrolls with the wheel.
             QScrollBar* bar = scroll->verticalScrollBar();
             ASSERT_GT(bar->maximum(), 0) << "the form does not scroll";
             // The bar is reset to the top so that the wheel's effect can be seen as a value above
             // zero.
             bar->setValue(0);
             const QPointF at = scroll->viewport()->rect().center();
             // An angle delta of -120 is one wheel notch downward; it is sent at the viewport's
             // centre, with its global position mapped from there.
             QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(scroll->viewport(), &wheel);
             EXPECT_GT(bar->value(), 0) << "the wheel does not scroll the form";
             // The bar is put back to the top so that the next size starts the form from there.
             bar->setValue(0);
         };
         return opened;
     },
     {{{300, 400}}}},
};

// Tests are named after each screen, for example
// Screens/WindowSizesTest.EveryScreenIsWholeAtEverySizeTheWindowAllows/LoginForm.
INSTANTIATE_TEST_SUITE_P(Screens, WindowSizesTest, testing::ValuesIn(sizedScreens),
                         [](const testing::TestParamInfo<SizedScreen>& screen) {
                             return std::string(screen.param.name);
                         });

} // namespace
