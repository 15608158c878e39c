/*
 * Checks the course row widgets: the progress view's stat texts, the share its bar shows, its
 * delayed and animated fills, and where the full row places its parts on each device class. Each
 * test places a fresh view through the ViewTest fixture, drives it with setters, then reads
 * labels, geometry and progress() back. A delayed fill is checked by waiting on a second bar given
 * the same delay, so the test knows a pending fill due no later has had its turn.
 */
#include "ViewTestSupport.h"

#include "gui/browse/LMRProgressView.h"
#include "gui/browse/LMRTutorialTableViewCell.h"

#include "gui/kit/Fonts.h"

#include <QLabel>
#include <QPointer>

#include <cstdlib>

using namespace quillo;
using namespace quillo::test;

namespace {

// Adds to ViewTest a reading of all four stat labels at once and a way to wait out a pending
// delayed fill.
class CourseRowTest : public ViewTest {
protected:
    // The order matches the expected strings in the tests: the two times first, then the two
    // counts, so one comparison covers every label.
    static QString texts(const LMRProgressView* view) {
        return QStringList{view->userTime()->text(), view->tutorialTime()->text(),
                           view->userProgress()->text(), view->tutorialTotal()->text()}
            .join(u' ');
    }

    // A sentinel bar given the same delay, waited for until it has filled: a delayed fill that
    // was due no later has run by then.
    void waitPastADelayOf(double seconds) {
        auto* sentinel = place(new LMRProgressView);
        // 10 of 40 gives the sentinel a target share of 0.25, the value waited for below; animated
        // is true, so it takes the same delayed path as the bar under test.
        sentinel->setProgresserValue(10, 40, seconds, true);
        EXPECT_TRUE(waitFor([&] { return sentinel->progress() == 0.25; }));
        // Runs any animation the fill started to its end before the sentinel is deleted.
        finishAnimations();
        delete sentinel;
    }
};

TEST_F(CourseRowTest, AProgressViewStartsWithItsPlaceholdersAndShowsItsValuesAsPlainNumbers) {
    auto* view = place(new LMRProgressView);
    EXPECT_EQ(texts(view), QStringLiteral("0.0h / 0.0h 100 / 100"));
    EXPECT_EQ(view->progress(), 0);

    // 2.5 keeps its decimal while 3 shows as "3h" without ".0", unlike the placeholders' "0.0h".
    view->setUserTimeValue(2.5);
    view->setTotalTimeValue(3);
    view->setUserProgressValue(10);
    view->setTutorialTotalValue(40);
    EXPECT_EQ(texts(view), QStringLiteral("2.5h / 3h 10 / 40"));
    // The texts end at their icons and grow to the left.
    const int right =
        view->width() - int(LMRProgressView::statsIconSize()) - LMRProgressView::iconSpacing;
    // right is the x just past the text column: view width minus icon size minus icon spacing;
    // geometry().right() is inclusive, hence the +1.
    EXPECT_EQ(view->tutorialTime()->geometry().right() + 1, right);
    EXPECT_EQ(view->tutorialTotal()->geometry().right() + 1, right);
    // userTime ends exactly timeSpacing before tutorialTime begins, so the two times read as one
    // group that grows leftward.
    EXPECT_EQ(view->userTime()->geometry().right() + 1 + LMRProgressView::timeSpacing,
              view->tutorialTime()->x());
}

TEST_F(CourseRowTest, TheBarShowsTheSolvedShareWithinItsTrack) {
    auto* view = place(new LMRProgressView);
    // Each case: records solved, lessons in the course, and the share progress() must report.
    const struct {
        double value, maximum, shown;
    } cases[] = {
        {10, 40, 0.25}, {40, 40, 1}, {45, 40, 1}, // more records than lessons: full, never beyond
        {3, 0, 0},                                // a course without lessons: empty, not undefined
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
        // Not animated, so the share must be readable right after the call despite the 1.0 delay.
        view->setProgresserValue(c.value, c.maximum, 1.0, false);
        EXPECT_DOUBLE_EQ(view->progress(), c.shown);
    }
}

TEST_F(CourseRowTest, AnAnimatedBarMovesAfterTheDelayUnlessALaterFillCameFirst) {
    auto* view = place(new LMRProgressView);
    // Animated with a 0.5 s delay: even with animations finished, nothing moves until the delay
    // has passed.
    view->setProgresserValue(10, 40, 0.5, true);
    finishAnimations();
    EXPECT_EQ(view->progress(), 0);
    // waitFor polls until 10 / 40 = 0.25 shows.
    EXPECT_TRUE(waitFor([&] { return view->progress() == 0.25; }));

    // Filled again at once while a delayed fill still waits: the later value stays.
    view->setProgresserValue(0, 40, 0.1, true);
    // A fill to 0 waits 0.1 s, then an immediate fill to 30 / 40 = 0.75 lands first; the waiting
    // fill must not overwrite it when it comes due.
    view->setProgresserValue(30, 40, 0, false);
    EXPECT_EQ(view->progress(), 0.75);
    // A sentinel with the same 0.1 s delay is waited for, so the pending fill has had its turn
    // before the check.
    waitPastADelayOf(0.1);
    EXPECT_EQ(view->progress(), 0.75);
}

TEST_F(CourseRowTest, AViewFreedBeforeItsDelayIsLeftAlone) {
    // QPointer clears itself when the view is deleted, so it can still be tested after the delete.
    QPointer<LMRProgressView> view = place(new LMRProgressView);
    view->setProgresserValue(10, 40, 0.05, true);
    // The view is freed while its 0.05 s fill is pending; the test passes only if that fill, once
    // due, leaves the freed object alone.
    delete view;
    waitPastADelayOf(0.05);
    EXPECT_TRUE(view.isNull());
}

TEST_F(CourseRowTest, TheRowPlacesPictureTextsAndStatisticsByDeviceClass) {
    // Each case: icon side, gap from the stats to the row's right edge, stats width and stats font
    // size for one device profile.
    const struct {
        DeviceProfile profile;
        int icon, progressPadding, statsWidth;
        double statsFont;
    } cases[] = {
        {DeviceProfile::phone(), 40, 16, 85, 11},
        {DeviceProfile::tablet(), 48, 22, 115, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        // The profile is set before the row exists, as each case builds its own row.
        DeviceProfile::setCurrent(c.profile);
        LMRTutorialTableViewCell row;
        // Width from the profile and a fixed height of 90, from which the vertical expectations
        // below are computed.
        row.resize(int(c.profile.width()), 90);
        row.setIconImage(QStringLiteral("tutorial-127"));
        row.difficultyLabel()->setText(QStringLiteral("Beginner"));
        row.nameLabel()->setText(QStringLiteral("Swift for beginners"));
        row.show();
        processEvents();

        const QRect icon = row.icon()->geometry();
        // The icon sits 22 from the left and is centred in 90: (90 - 40) / 2 = 25 on a phone, (90
        // - 48) / 2 = 21 on a tablet.
        EXPECT_EQ(icon, QRect(22, (90 - c.icon) / 2, c.icon, c.icon));
        EXPECT_FALSE(row.icon()->pixmap().isNull());
        // Both texts start 22 past the icon; the difficulty's top lines up with the icon's top and
        // the name's bottom with the icon's bottom.
        EXPECT_EQ(row.difficultyLabel()->x(), icon.right() + 1 + 22);
        EXPECT_EQ(row.difficultyLabel()->y(), icon.top());
        EXPECT_EQ(row.nameLabel()->x(), icon.right() + 1 + 22);
        EXPECT_EQ(row.nameLabel()->geometry().bottom(), icon.bottom());

        const QRect stats = row.progressView()->geometry();
        EXPECT_EQ(stats.width(), c.statsWidth);
        // Space between the stats' inclusive right edge and the row's right edge.
        EXPECT_EQ(row.width() - stats.right() - 1, c.progressPadding);
        // top + bottom + 1 is twice the centre; allowing a difference of 1 from 90 leaves room for
        // an odd leftover pixel.
        EXPECT_LE(std::abs(stats.top() + stats.bottom() + 1 - 90), 1) << "centred vertically";
        EXPECT_EQ(row.progressView()->userTime()->font(),
                  Fonts::qfont(Font::boldWithSize(c.statsFont)));
    }
}

} // namespace
