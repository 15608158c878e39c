/*
 * Checks the badge screen as it is shown over a host screen with a recording presenter as its
 * delegate. Each test presents a list of badges, then drives the screen through backdrop taps, the
 * cross, the share buttons or the compose card. It checks the visible texts and buttons, the
 * analytics events written and how many times the presenter hears of a dismissal. The helpers find
 * the screen's parts by object name. gone lets late calls arrive before the presenter's count is
 * read.
 */
#include "ViewTestSupport.h"

#include "gui/achievements/BadgeViewController.h"
#include "gui/kit/Colors.h"
#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRButton.h"

#include "core/achievements/Badge.h"
#include "core/platform/Localization.h"

#include <QLabel>
#include <QPointer>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// Reports "lesson" as the source screen, which the share test later finds in the share_achievement
// event's source property. It counts dismissed calls so each test can check that the presenter is
// told exactly once, or not at all.
class RecordingPresenter : public QObject, public BadgeViewControllerDelegate {
public:
    QString sourceScreen() override { return u"lesson"_s; }
    void dismissed() override { ++dismissals; }
    int dismissals = 0;
};

// Every badge starts at level 1. The title also serves as the description, so a badge made without
// a title has neither, and the locked-badge test relies on both label texts being empty.
std::shared_ptr<Badge> badge(const QString& identifier, bool completed,
                             std::optional<QString> title) {
    auto made = std::make_shared<Badge>();
    made->setIdentifier(identifier);
    made->setLevel(1);
    made->setIsCompleted(completed);
    made->setTitle(title);
    made->setBadgeDescription(title);
    return made;
}

class BadgeViewControllerTest : public ViewTest {
protected:
    // Presents the badge screen over the host, as the lesson screen does, and waits for it.
    BadgeViewController* present(QList<std::shared_ptr<Badge>> badges) {
        // The screen has no parent and goes to the host. Tests hold it in a QPointer so they can
        // see when it has been deleted.
        auto* screen = new BadgeViewController(std::move(badges));
        screen->setDelegate(&presenter);
        host()->presentViewController(screen, true);
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion cannot be used in a
        // function that returns a value. A screen that never shows is still returned, and the test
        // fails.
        EXPECT_TRUE(waitFor([screen] { return screen->isVisible(); }));
        return screen;
    }
    template <typename Widget = QWidget>
    static Widget* child(const BadgeViewController* screen, const char* name) {
        // The search is recursive and yields null when no child of that name and type exists.
        // Callers dereference the result directly.
        return screen->findChild<Widget*>(QLatin1String(name));
    }
    static QString title(const BadgeViewController* screen) {
        return child<QLabel>(screen, "badgeTitle")->text();
    }
    // A tap on the blur beside the card, near the bottom left corner.
    static void tapBackdrop(const BadgeViewController* screen) {
        QWidget* backdrop = child(screen, "badgeBackdrop");
        // The click goes to the window handle at a point mapped from the backdrop, 20 pixels in
        // from its left and bottom edges, so it reaches whatever the window shows there through
        // normal event delivery.
        QTest::mouseClick(backdrop->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          backdrop->mapTo(backdrop->window(), QPoint(20, backdrop->height() - 20)));
    }
    static QString closeStep(const BadgeViewController* screen) {
        // The close button's title tells what the next backdrop tap will do: "Next" while later
        // badges remain, "Close" on the last one.
        return child<LMRButton>(screen, "badgeCloseButton")->buttonTitle();
    }
    // Waits until the screen has gone and lets any late call arrive.
    bool gone(const QPointer<BadgeViewController>& screen) {
        // Waits on the host rather than on the screen. It then processes events so that deferred
        // deletion and late delegate calls happen. The result is true only when the dismissal
        // finished and the QPointer has been cleared by deletion.
        const bool dismissed = waitFor([this] { return !host()->presentedViewController(); });
        processEvents();
        return dismissed && !screen;
    }

    // A fresh fixture is built for each test, so each test's dismissal count starts at zero.
    RecordingPresenter presenter;
};

} // namespace

TEST_F(BadgeViewControllerTest, TheBackdropStepsThroughEarnedBadgesAndClosesOnce) {
    QPointer<BadgeViewController> screen = present(
        {badge(u"streak"_s, true, u"On a roll"_s), badge(u"chapter"_s, true, u"Bookworm"_s)});
    // The first of two earned badges shows its own title, offers "Next", hides the close button,
    // shows sharing and a loaded picture, and records a screen view named badge.
    EXPECT_EQ(title(screen), u"On a roll"_s);
    EXPECT_EQ(closeStep(screen), u"Next"_s);
    EXPECT_FALSE(child(screen, "badgeCloseButton")->isVisible());
    EXPECT_TRUE(child(screen, "badgeShareButton")->isVisible());
    EXPECT_FALSE(child<QLabel>(screen, "badgeImage")->pixmap().isNull());
    EXPECT_EQ(events(u"screen_view"_s).last().value(u"screen_name"_s), u"badge"_s);

    tapBackdrop(screen);
    EXPECT_EQ(title(screen), u"Bookworm"_s);
    EXPECT_EQ(closeStep(screen), u"Close"_s);
    // Stepping to the next badge is not a dismissal.
    EXPECT_EQ(presenter.dismissals, 0);

    tapBackdrop(screen);
    ASSERT_TRUE(gone(screen));
    EXPECT_EQ(presenter.dismissals, 1);
}

TEST_F(BadgeViewControllerTest, TheCrossClosesAtOnceAndTellsThePresenterOnce) {
    QPointer<BadgeViewController> screen = present(
        {badge(u"a"_s, true, u"A"_s), badge(u"b"_s, true, u"B"_s), badge(u"c"_s, true, u"C"_s)});
    QWidget* cross = child(screen, "badgeXButton");
    EXPECT_EQ(cross->geometry().top(), 34);
    // QRect::right() is inclusive (x + width - 1), hence the -1. With a width of 375 and a cross
    // whose right edge is at 350, the margin is 375 - 350 - 1 = 24.
    EXPECT_EQ(screen->width() - cross->geometry().right() - 1, 24);
    tap(cross);
    // A second way out while the first is under way changes nothing.
    screen->dismissController();
    ASSERT_TRUE(gone(screen));
    // Two ways out still make one call to the presenter.
    EXPECT_EQ(presenter.dismissals, 1);
}

TEST_F(BadgeViewControllerTest, TheShareButtonsAreSquareWithPictureAndTitleSixteenApart) {
    const auto streak = badge(u"streak"_s, true, u"On a roll"_s);
    const BadgeViewController alone(streak);
    // The single-badge constructor sets the current badge but leaves badges() empty, and it
    // chooses the custom presentation style. The default constructor below has no badge, presents
    // full screen and has no transitioning delegate.
    EXPECT_EQ(alone.currentBadge(), streak) << "one badge makes the screen of a list of one";
    EXPECT_TRUE(alone.badges().isEmpty());
    EXPECT_EQ(alone.modalPresentationStyle(), LMRViewController::ModalPresentationStyle::custom);
    const BadgeViewController plain;
    EXPECT_FALSE(plain.currentBadge());
    EXPECT_TRUE(plain.badges().isEmpty());
    EXPECT_EQ(plain.modalPresentationStyle(),
              LMRViewController::ModalPresentationStyle::fullScreen);
    EXPECT_FALSE(plain.transitioningDelegate());

    QPointer<BadgeViewController> screen = present({streak});
    // The image gets 16 on its right and the title 16 on its left, in that order, as the pair
    // compared below.
    const ButtonContentLayout::Insets apart{QMarginsF(0, 0, 16, 0), QMarginsF(16, 0, 0, 0)};
    for (const auto& [name, color] : {std::pair{"badgeShareButton", Color::facebook()},
                                      std::pair{"badgeTweetButton", Color::twitter()}}) {
        SCOPED_TRACE(name);
        auto* button = child<LMRButton>(screen, name);
        EXPECT_EQ(button->imageAndTitleInsets(), apart);
        // The corners are the card's to round: the button's own are square.
        const QImage drawn = button->grab().toImage();
        // Both the top-left and the bottom-right corner pixels must be the brand colour, which
        // fails if either corner has been rounded away.
        EXPECT_EQ(drawn.pixelColor(0, 0), Colors::qcolor(color));
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 1, drawn.height() - 1), Colors::qcolor(color));
    }
}

TEST_F(BadgeViewControllerTest, ALockedBadgeAfterAnEarnedOneGetsTheCloseButtonAndNoOldTexts) {
    QPointer<BadgeViewController> screen =
        present({badge(u"streak"_s, true, u"On a roll"_s), badge(u"chapter"_s, false, {})});
    tapBackdrop(screen);
    // The texts of the earned badge shown before must not stay on the locked badge.
    EXPECT_EQ(title(screen), QString());
    EXPECT_EQ(child<QLabel>(screen, "badgeText")->text(), QString());
    EXPECT_FALSE(child(screen, "badgeShareButton")->isVisible());
    EXPECT_FALSE(child(screen, "badgeTweetButton")->isVisible());
    QWidget* close = child(screen, "badgeCloseButton");
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(closeStep(screen), u"Close"_s);
    // Only the close button is shown, and it takes the full 288-pixel row.
    EXPECT_EQ(close->width(), 288) << "the button fills the card's row";
    tap(close);
    ASSERT_TRUE(gone(screen));
    EXPECT_EQ(presenter.dismissals, 1);
}

TEST_F(BadgeViewControllerTest, ASharedBadgeIsReportedAndClosesTheScreen) {
    auto earned = badge(u"streak"_s, true, u"On a roll"_s);
    earned->setLevel(12);
    QPointer<BadgeViewController> screen = present({earned, badge(u"b"_s, true, u"B"_s)});
    tap(child(screen, "badgeTweetButton"));
    const QList<QJsonObject> started = events(u"share_achievement"_s);
    ASSERT_EQ(started.size(), 1);
    // Level 12 set above reaches the event as the text "12". The service comes from the tweet
    // button, and the source is the presenter's "lesson".
    EXPECT_EQ(started[0].value(u"achievement_level"_s), u"12"_s);
    EXPECT_EQ(started[0].value(u"service"_s), u"twitter"_s);
    EXPECT_EQ(started[0].value(u"source"_s), u"lesson"_s);

    // The compose card stands over the badge screen; posting opens the web page.
    auto* card = screen->presentedViewController();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitFor([card] { return card->isVisible(); }));
    tap(card->findChild<QWidget*>(u"composePostButton"_s));
    ASSERT_TRUE(gone(screen));
    // Posting opens the share page once, records achievement_shared with the badge's identifier,
    // and closes the badge screen, telling the presenter once.
    EXPECT_EQ(openedUrls.size(), 1);
    const QList<QJsonObject> shared = events(u"achievement_shared"_s);
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared[0].value(u"achievement_id"_s), u"streak"_s);
    EXPECT_EQ(presenter.dismissals, 1);
}

TEST_F(BadgeViewControllerTest, AShareWithoutABrowserSaysSoOverTheScreenWhichStays) {
    // The fixture's opener now reports failure when asked to open a page.
    openSucceeds = false;
    QPointer<BadgeViewController> screen = present({badge(u"streak"_s, true, u"On a roll"_s)});
    tap(child(screen, "badgeShareButton"));
    auto* card = screen->presentedViewController();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitFor([card] { return card->isVisible(); }));
    tap(card->findChild<QWidget*>(u"composePostButton"_s));

    // Not "didn't work, try again later": there is no browser to share through.
    ASSERT_TRUE(waitFor([&] {
        return qobject_cast<LMRAlertController*>(screen->presentedViewController()) != nullptr;
    }));
    EXPECT_EQ(screen->presentedViewController()->findChild<QLabel*>(u"alertMessage"_s)->text(),
              Localization::localizedString(u"NoBrowser"_s));
    // The page was still tried once, but no achievement_shared was recorded. The share_achievement
    // from the tap stays single, the presenter is not told, and the badge screen is still the
    // host's presented controller under the alert.
    EXPECT_EQ(openedUrls.size(), 1);
    EXPECT_TRUE(events(u"achievement_shared"_s).isEmpty());
    EXPECT_EQ(events(u"share_achievement"_s).size(), 1);
    EXPECT_EQ(presenter.dismissals, 0);
    EXPECT_EQ(host()->presentedViewController(), screen.data());
}
