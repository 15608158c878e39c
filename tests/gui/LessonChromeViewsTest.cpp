/*
 * Exercises three pieces of the lesson chrome through their layout and their delegates: the header
 * with its close and report buttons and progress bar, the progress bar's fill, and the solve
 * button bar. RecordingChrome stands in for the owning screen behind both delegate interfaces and
 * logs each call by name, so a test can compare the whole sequence at once.
 */
#include "ViewTestSupport.h"

#include "gui/kit/LMRButton.h"
#include "gui/player/LessonHeaderView.h"
#include "gui/player/ProgressBar.h"
#include "gui/player/SolveButtonView.h"

#include <QPointer>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// Implements both delegate interfaces so one object can be handed to either view.
class RecordingChrome : public QObject,
                        public LessonHeaderViewDelegate,
                        public SolveButtonViewDelegate {
public:
    void close() override { calls << u"close"_s; }
    void report() override { calls << u"report"_s; }
    void buttonPressed() override { calls << u"buttonPressed"_s; }
    QStringList calls;
};

using LessonChromeViewsTest = ViewTest;

} // namespace

TEST_F(LessonChromeViewsTest, HeaderButtonsReachTheScreenWhileItExists) {
    auto* header = place(new LessonHeaderView);
    header->setFixedHeight(52);
    processEvents();
    auto* closeButton = header->findChild<QWidget*>(u"closeButton"_s);
    auto* reportButton = header->findChild<QWidget*>(u"reportButton"_s);
    ASSERT_TRUE(closeButton && reportButton);
    // With a 52-point height and 8 points above and below, 52 − 16 = 36.
    EXPECT_EQ(closeButton->size(), QSize(36, 36)) << "a square within the 8-point margins";
    // right() is the last pixel column, so width − 9 leaves the same 8-point margin on the right.
    EXPECT_EQ(reportButton->geometry().right(), header->width() - 9);
    // A new progress bar takes the old one's place between the buttons.
    auto* replacement = new ProgressBar;
    header->setProgressBar(replacement);
    ASSERT_TRUE(waitFor([&] { return header->findChildren<ProgressBar*>().size() == 1; }));
    EXPECT_EQ(header->progressBar(), replacement);
    // 44 is the 8-point margin plus the 36-point close button; taking 44 from each side gives
    // width − 88.
    EXPECT_EQ(replacement->geometry(), QRect(44, 8, header->width() - 88, 36));

    auto screen = std::make_unique<RecordingChrome>();
    header->setDelegate(screen.get());
    tap(closeButton);
    tap(reportButton);
    EXPECT_EQ(screen->calls, (QStringList{u"close"_s, u"report"_s}));

    // Once the delegate is destroyed the header reports no delegate, and the tap that follows has
    // no one to record it.
    screen.reset();
    tap(closeButton);
    EXPECT_EQ(header->delegate(), nullptr);
}

TEST_F(LessonChromeViewsTest, TheFillTakesItsShareOnTheNextTurnOfTheEventLoop) {
    auto* bar = place(new ProgressBar);
    bar->setFixedWidth(216);
    processEvents();
    const QRectF track = bar->trackRect();
    // At 216 wide the track keeps 8 points on each side, 216 − 16 = 200, and is 10 high, centred
    // vertically.
    EXPECT_EQ(track, QRectF(8, (bar->height() - 10) / 2.0, 200, 10));

    bar->setLessonCount(12);
    bar->updateProgressWith(3, false);
    EXPECT_EQ(bar->solvedLessonCount(), 3);
    EXPECT_EQ(bar->filledRect().width(), 0) << "not before the turn has ended";
    processEvents();
    // 3 of 12 lessons on a 200-point track: 200 × 3 / 12 = 50.
    EXPECT_DOUBLE_EQ(bar->filledRect().width(), 50);

    // The share stays when the track changes width.
    bar->setFixedWidth(416);
    processEvents();
    // The track is now 416 − 16 = 400, and 3/12 of it is 100.
    EXPECT_DOUBLE_EQ(bar->filledRect().width(), 100);

    bar->updateProgressWith(12, true);
    // With the second argument set, the full fill is waited for over time rather than read after a
    // single turn of the loop.
    ASSERT_TRUE(waitFor([bar] { return bar->filledRect().width() == 400; }));

    bar->setLessonCount(0);
    bar->updateProgressWith(5, false);
    processEvents();
    EXPECT_EQ(bar->filledRect().width(), 0) << "no steps, no fill";

    // An update still pending when the bar goes does nothing.
    bar->updateProgressWith(1, false);
    delete bar;
    // Running the loop after the delete lets the pending update come due with its bar gone.
    processEvents();
}

TEST_F(LessonChromeViewsTest, OnlyAnEnabledSolveButtonReachesTheScreen) {
    auto* bar = place(new SolveButtonView(u"Solve"_s));
    // 16-point margins above and below a 52-point button.
    EXPECT_EQ(bar->height(), 16 + 52 + 16);
    LMRButton* button = bar->button();
    EXPECT_EQ(button->buttonTitle(), u"Solve"_s);
    // 375 − 32 = 343.
    EXPECT_EQ(button->width(), 375 - 2 * 16) << "the content width of the phone";
    EXPECT_EQ(button->geometry().center().x(), bar->rect().center().x());

    RecordingChrome screen;
    bar->setDelegate(&screen);
    bar->enableButton(false);
    EXPECT_EQ(button->currentBackgroundColor(), QColor(0xC6, 0xC6, 0xC6));
    EXPECT_EQ(button->currentTitleColor(), QColor(Qt::white));
    // A disabled button forwards no tap to the delegate.
    tap(button);
    EXPECT_TRUE(screen.calls.isEmpty());

    bar->enableButton(true);
    EXPECT_EQ(button->currentBackgroundColor(), QColor(0x98, 0x65, 0xF2));
    EXPECT_EQ(button->currentTitleColor(), QColor(Qt::white));
    tap(button);
    EXPECT_EQ(screen.calls, QStringList{u"buttonPressed"_s});
}
