/*
 * Drives ShareManager through each share kind against a recording source screen and checks what it
 * presents, opens, alerts and logs. SharingScreen answers the manager's delegate questions from
 * fields a test sets and records each question, so the order of asks can be checked. SetUp
 * installs that delegate, sends alerts to a list instead of the screen and names a mail program
 * for "mailto:", all before any share. share() turns each of the three blocks into one line in
 * outcomes, so a single list shows which blocks ran and in what order. Tests then press named
 * buttons on the presented card and wait for it to leave before checking results.
 */
#include "GuiTest.h"
#include "support/Fakes.h"

#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRShareComposeViewController.h"
#include "gui/kit/LMRShareSheetViewController.h"
#include "gui/kit/ShareManager.h"

#include "core/platform/AlertPresenter.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Localization.h"
#include "core/platform/SchemeProbe.h"
#include "core/platform/ShareLinks.h"
#include "core/style/PopoverPlacement.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrlQuery>

using namespace quillo;
using namespace quillo::test;

namespace {
// Supplies what a test sets and records what the manager asked for.
class SharingScreen : public QObject, public ShareManagerDelegate {
public:
    // The manager presents its cards on this controller and maps a rectangle-only anchor into it.
    explicit SharingScreen(LMRViewController* presenter) : source(presenter) {}

    LMRViewController* sourceViewController() override { return source; }
    // Each content question appends its kind and the kind's integer value. For example,
    // share(ShareType::email) is expected to leave "image 2", "url 2", "text 2".
    QImage imageToShareFor(ShareType type) override {
        asked.append(QStringLiteral("image %1").arg(int(type)));
        return image;
    }
    QString textToShareFor(ShareType type) override {
        asked.append(QStringLiteral("text %1").arg(int(type)));
        return text;
    }
    QUrl urlToShareFor(ShareType type) override {
        asked.append(QStringLiteral("url %1").arg(int(type)));
        return url;
    }
    // Both anchor answers start empty. On a tablet that leaves the sheet along the bottom, as the
    // "neither" case expects.
    QWidget* sourceView() override { return anchorView; }
    std::optional<QRectF> sourceRect() override { return anchorRect; }

    LMRViewController* source;
    QImage image;
    QString text;
    QUrl url;
    // Every question in call order. Nothing here resets it, so tests clear it between shares.
    QStringList asked;
    QWidget* anchorView = nullptr;
    std::optional<QRectF> anchorRect;
};

class ShareManagerTest : public GuiTest {
protected:
    // GuiTest::SetUp runs first so the window exists before the source is shown in it. The
    // delegate needs the source, so it is built after.
    void SetUp() override {
        GuiTest::SetUp();
        source = new RecordingViewController;
        showWithRoot(source);
        screen = std::make_unique<SharingScreen>(source);
        manager.setDelegate(screen.get());
        // Alerts are collected rather than shown. A test that needs the real notice over the sheet
        // sets the hook back to null.
        AlertPresenter::setHook([this](const Alert& alert) { alerts.append(alert); });
        // Only "mailto" is named. A test clears the set to model a desktop with no mail program.
        probe->installed = {QStringLiteral("mailto")};
        SchemeProbe::setShared(probe);
    }

    // A failure without an error writes -1, so a sheet closed without sharing reads "failure -1".
    void share(ShareType type) {
        manager.shareVia(
            type, [this] { outcomes.append(QStringLiteral("success")); },
            [this](const std::optional<LMRError>& error) {
                outcomes.append(QStringLiteral("failure %1").arg(error ? error->code() : -1));
            },
            [this] { outcomes.append(QStringLiteral("cancel")); });
    }

    // The card the source presents, once it is on screen.
    template <typename Card> Card* presentedCard() {
        // The cast is null when nothing, or a card of another type, is presented. A card that
        // never becomes visible within waitFor also yields null, so the caller's ASSERT_NE stops
        // the test.
        auto* card = dynamic_cast<Card*>(source->presentedViewController());
        if (card && !waitFor([card] { return card->isVisible(); }))
            return nullptr;
        return card;
    }
    // Shares through the share sheet; the sheet once it is on screen.
    LMRShareSheetViewController* shareSheet() {
        share(ShareType::native);
        return presentedCard<LMRShareSheetViewController>();
    }
    // The template keyword is needed because the card's type depends on Card. The final assert
    // means press only suits buttons that close the card; targets that keep the sheet open are
    // tapped directly.
    template <typename Card> void press(Card* card, const char* objectName) {
        auto* button = card->template findChild<QWidget*>(QLatin1String(objectName));
        ASSERT_NE(button, nullptr) << objectName;
        tap(button);
        ASSERT_TRUE(waitFor([this] { return source->presentedViewController() == nullptr; }));
    }
    // QStringList::contains matches whole lines exactly, while filter matches substrings. The
    // tests use both.
    static QStringList log() { return BreadcrumbLog::shared().recentLines(); }
    // The one alert collected, saying that the desktop has no program for the address.
    void expectToldNoProgram(const char* messageKey) {
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].title, Localization::localizedString(QStringLiteral("Error")));
        EXPECT_EQ(alerts[0].message, Localization::localizedString(QLatin1String(messageKey)));
        ASSERT_EQ(alerts[0].actions.size(), 1);
        EXPECT_EQ(alerts[0].actions[0].title, Localization::localizedString(QStringLiteral("OK")));
        alerts.clear();
    }

    // Whether a mail program is named for "mailto:" is the test's to say.
    std::shared_ptr<FakeSchemeProbe> probe = std::make_shared<FakeSchemeProbe>();

    RecordingViewController* source = nullptr;
    std::unique_ptr<SharingScreen> screen;
    // Declared after screen, so it is destroyed before the delegate it points at.
    ShareManager manager;
    QStringList outcomes;
    QList<Alert> alerts;
};

const QUrl kBadge(QStringLiteral("https://quillo.app/badges/7"));

// The image just has to be non-null so the compose card has a picture to show.
QImage badgePicture() {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::yellow);
    return image;
}
} // namespace

TEST_F(ShareManagerTest, TheContentCheckAsksInOrderAndAFailedCheckKeepsTheEarlierBlocks) {
    screen->text = QStringLiteral("I earned a badge");
    share(ShareType::email);
    // mid(0, 3) checks only the first three asks: image, then url, then text, all for kind 2.
    EXPECT_EQ(screen->asked.mid(0, 3), (QStringList{"image 2", "url 2", "text 2"}));
    EXPECT_EQ(outcomes, (QStringList{"success"}));

    // Nothing to share: no card, no block, and the blocks of the mail share stay.
    screen->text.clear();
    screen->asked.clear();
    // With text, url and image all empty, nothing is presented and no block runs. The new success
    // block must not replace the stored ones.
    manager.shareVia(ShareType::native, [this] { outcomes.append(QStringLiteral("new success")); },
                     {}, {});
    EXPECT_EQ(screen->asked, (QStringList{"image 3", "url 3", "text 3"}));
    EXPECT_EQ(source->presentedViewController(), nullptr);

    screen->url = kBadge;
    screen->asked.clear();
    // The success that follows is a second "success", not "new success". So this mail share ran
    // with the blocks kept from the first share.
    manager.shareByMail();
    EXPECT_EQ(outcomes, (QStringList{"success", "success"}));
}

TEST_F(ShareManagerTest, FacebookPostsTheLinkWithTheHashtagOnTheWebSharePage) {
    screen->image = badgePicture();
    screen->url = kBadge;
    share(static_cast<ShareType>(7)); // outside 0 to 3: Facebook
    // The image is asked for first here too.
    EXPECT_EQ(screen->asked.first(), "image 7");
    auto* card = presentedCard<LMRShareComposeViewController>();
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("composeImage")), nullptr);
    press(card, "composePostButton");

    ASSERT_EQ(openedUrls.size(), 1);
    // Exactly one URL is opened: the share page built from the link and the "#lumora" hashtag. The
    // block runs after it.
    EXPECT_EQ(openedUrls[0], ShareLinks::facebookShareUrl(kBadge, QStringLiteral("#lumora")));
    EXPECT_EQ(outcomes, (QStringList{"success"}));
}

TEST_F(ShareManagerTest, FacebookWithoutALinkIsUnavailableAndWithOnlyATextShowsNothing) {
    screen->text = QStringLiteral("Only words");
    // Text alone gives no card, no alert and no block.
    share(ShareType::facebook);
    EXPECT_EQ(source->presentedViewController(), nullptr);
    EXPECT_TRUE(alerts.isEmpty());

    screen->image = badgePicture();
    // An image but still no link: the service is unavailable, reported by an alert without a title
    // and by a breadcrumb.
    share(ShareType::facebook);
    EXPECT_EQ(source->presentedViewController(), nullptr);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts[0].title.isEmpty());
    EXPECT_EQ(alerts[0].message,
              Localization::localizedString(QStringLiteral("errorSharingFacebook")));
    ASSERT_EQ(alerts[0].actions.size(), 1);
    EXPECT_EQ(alerts[0].actions[0].title, Localization::localizedString(QStringLiteral("OK")));
    EXPECT_TRUE(log().contains("Facebook Service unavailable"));
    EXPECT_TRUE(outcomes.isEmpty());
}

TEST_F(ShareManagerTest, TwitterTweetsTheEditedTextOrCancels) {
    screen->text = QStringLiteral("Day 7 of my streak");
    share(ShareType::twitter);
    auto* card = presentedCard<LMRShareComposeViewController>();
    ASSERT_NE(card, nullptr);
    auto* text = card->findChild<QTextEdit*>(QStringLiteral("composeText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), screen->text);
    // The ampersand must survive query encoding. Reading the query FullyDecoded shows that the
    // edited text, not the delegate's, was sent.
    text->setPlainText(QStringLiteral("Day 7 & counting"));
    press(card, "composePostButton");
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_EQ(QUrlQuery(openedUrls[0]).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              "Day 7 & counting");
    EXPECT_EQ(outcomes, (QStringList{"success"}));

    share(ShareType::twitter);
    card = presentedCard<LMRShareComposeViewController>();
    ASSERT_NE(card, nullptr);
    // Cancel runs only the cancel block and opens nothing, so the count stays at one.
    press(card, "composeCancelButton");
    EXPECT_EQ(outcomes, (QStringList{"success", "cancel"}));
    EXPECT_EQ(openedUrls.size(), 1);
}

// The tweet is there to be edited: its text takes the keys as the card comes, ringed when the
// keyboard started the share, as an alert's button is. A text that cannot change takes none.
TEST_F(ShareManagerTest, AnEditableTextTakesTheFocusRingedWhenTheKeyboardStartedTheShare) {
    // Focus is expected to come back here after each card closes.
    auto* opener = new QPushButton(QStringLiteral("Share"), source);
    opener->show();
    screen->text = QStringLiteral("Day 7");
    screen->url = kBadge;
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "keyboard" : "click");
        // Focus is cleared first so each pass gives the opener a new focus change carrying its own
        // reason.
        opener->clearFocus();
        opener->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::MouseFocusReason);
        share(ShareType::twitter);
        auto* card = presentedCard<LMRShareComposeViewController>();
        ASSERT_NE(card, nullptr);
        auto* text = card->findChild<QTextEdit*>(QStringLiteral("composeText"));
        EXPECT_EQ(QApplication::focusWidget(), text);
        EXPECT_EQ(showsFocusRing(text), byKeyboard);
        press(card, "composeCancelButton");
        EXPECT_EQ(QApplication::focusWidget(), opener);
    }

    // The focus reason is Tab, yet the non-editable text must still not take focus.
    opener->setFocus(Qt::TabFocusReason);
    share(ShareType::facebook);
    auto* card = presentedCard<LMRShareComposeViewController>();
    ASSERT_NE(card, nullptr);
    EXPECT_NE(QApplication::focusWidget(),
              card->findChild<QWidget*>(QStringLiteral("composeText")));
}

TEST_F(ShareManagerTest, WithoutABrowserThePostIsToldAndNoBlockRuns) {
    // Every open now fails. The attempt is still recorded, giving two URLs after the loop.
    openSucceeds = false;
    screen->text = QStringLiteral("Hello");
    screen->url = kBadge;
    for (const ShareType type : {ShareType::facebook, ShareType::twitter}) {
        SCOPED_TRACE(int(type));
        share(type);
        auto* card = presentedCard<LMRShareComposeViewController>();
        ASSERT_NE(card, nullptr);
        press(card, "composePostButton");
        // Not the network's fault: no "didn't work, try again later".
        expectToldNoProgram("NoBrowser");
    }
    EXPECT_EQ(openedUrls.size(), 2);
    EXPECT_TRUE(outcomes.isEmpty());
    // filter matches substrings, so no log line of either service mentions being unavailable.
    EXPECT_TRUE(log().filter("Service unavailable").isEmpty());
}

TEST_F(ShareManagerTest, MailHandsTheTextToTheMailProgramOrSaysThereIsNone) {
    screen->text = QStringLiteral("Learn with me");
    share(ShareType::email);
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_EQ(openedUrls[0], ShareLinks::mailUrl(QStringLiteral("Learn with me")));
    EXPECT_EQ(outcomes, (QStringList{"success"}));
    EXPECT_TRUE(alerts.isEmpty());

    // A mail program that does not open, then none named at all (nothing is handed over).
    openSucceeds = false;
    // A mail program is named but does not open: one more attempt is recorded, and an alert
    // follows.
    share(ShareType::email);
    expectToldNoProgram("NoEmails");
    // With no program named, the alert comes without trying, so the count stays at two.
    probe->installed.clear();
    share(ShareType::email);
    expectToldNoProgram("NoEmails");
    EXPECT_EQ(openedUrls.size(), 2);
    EXPECT_EQ(outcomes, (QStringList{"success"})) << "no block runs";
}

TEST_F(ShareManagerTest, TheShareSheetClosedWithoutSharingFailsWithoutAnErrorAndNeverCancels) {
    screen->text = QStringLiteral("Quillo");
    screen->url = kBadge;
    auto* sheet = shareSheet();
    ASSERT_NE(sheet, nullptr);
    press(sheet, "shareCancelButton");
    // The failure block gets no error, hence -1. The cancel block is not called.
    EXPECT_EQ(outcomes, (QStringList{"failure -1"}));
    EXPECT_TRUE(log().contains("Some unknown activity wasn't susccessfully completed"));

    // A press on the dimmed window above the card.
    sheet = shareSheet();
    ASSERT_NE(sheet, nullptr);
    // Point (10, 10) in the window lies on the dimmed area above the card.
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(waitFor([this] { return source->presentedViewController() == nullptr; }));
    EXPECT_EQ(outcomes, (QStringList{"failure -1", "failure -1"}));

    sheet = shareSheet();
    ASSERT_NE(sheet, nullptr);
    // A target press shares and closes the sheet. The link carries both the text and the link.
    press(sheet, "shareTargetTwitter");
    EXPECT_EQ(outcomes.last(), "success");
    EXPECT_EQ(openedUrls.last(), ShareLinks::twitterShareUrl(QStringLiteral("Quillo"), kBadge));
    EXPECT_TRUE(log().contains(
        "The activity app.quillo.activity.PostToTwitter was successfully completed"));
}

TEST_F(ShareManagerTest, WithoutAProgramTheSheetSaysSoOverItselfAndStaysForAnotherTarget) {
    // With no hook, the alert is really presented, here as a controller on the sheet.
    AlertPresenter::setHook(nullptr);
    openSucceeds = false;
    screen->text = QStringLiteral("Quillo");
    // QPointer lets the later check read the sheet after the notice's closing without holding a
    // plain pointer.
    QPointer<LMRShareSheetViewController> sheet = shareSheet();
    ASSERT_NE(sheet, nullptr);
    // tap, not press, because the sheet is expected to stay.
    tap(sheet->findChild<QWidget*>(QStringLiteral("shareTargetMail")));
    auto* notice = qobject_cast<LMRAlertController*>(sheet->presentedViewController());
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(waitFor([notice] { return notice->isVisible(); }));
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("alertMessage"))->text(),
              Localization::localizedString(QStringLiteral("NoEmails")));
    tap(notice->findChild<QWidget*>(QStringLiteral("alertAction0")));
    ASSERT_TRUE(waitFor([&] { return !sheet->presentedViewController(); }));
    EXPECT_EQ(source->presentedViewController(), sheet.data());
    EXPECT_TRUE(outcomes.isEmpty());
    // "mailto" is still named, so one open was tried and failed.
    EXPECT_EQ(openedUrls.size(), 1);
}

TEST_F(ShareManagerTest, CopyingSaysCopiedAndTheSheetReportsTheCopyWhenItCloses) {
    screen->text = QStringLiteral("Quillo");
    screen->url = kBadge;
    auto* sheet = shareSheet();
    ASSERT_NE(sheet, nullptr);
    auto* copied = sheet->findChild<QWidget*>(QStringLiteral("shareCopiedLabel"));
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isVisible());
    // Kept to show that the hidden "Copied" line already had its place in the card.
    const int cardHeight = sheet->card()->height();

    tap(sheet->findChild<QWidget*>(QStringLiteral("shareTargetCopy")));
    // The copy joins the text and the link with one space.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Quillo " + kBadge.toString());
    EXPECT_TRUE(copied->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(copied)->text(),
              Localization::localizedString(QStringLiteral("Copied")));
    EXPECT_EQ(sheet->card()->height(), cardHeight) << "the line had its place";
    EXPECT_EQ(source->presentedViewController(), sheet) << "the sheet stays";
    EXPECT_TRUE(outcomes.isEmpty());

    // Only closing the sheet reports the earlier copy, as a success.
    press(sheet, "shareCancelButton");
    EXPECT_EQ(outcomes, (QStringList{"success"}));
    EXPECT_TRUE(log().contains(
        "The activity app.quillo.activity.CopyToPasteboard was successfully completed"));
}

TEST_F(ShareManagerTest, OnATabletTheSheetIsAPopoverAtTheAnchorTheDelegateGives) {
    auto* button = new QLabel(QStringLiteral("Share"), source);
    button->setGeometry(500, 200, 100, 30);
    button->show();
    screen->text = QStringLiteral("Quillo");
    // Turns a rectangle in the given view's coordinates into window coordinates, where the
    // expected anchor is stated.
    const auto inWindow = [this](QWidget* view, const QRectF& rect) {
        return QRectF(view->mapTo(&window(), rect.topLeft()), rect.size());
    };
    struct Case {
        const char* name;
        DeviceProfile profile;
        QWidget* view;
        std::optional<QRectF> rect;
        // In the window; none: the card along the bottom, as on a phone.
        std::optional<QRectF> anchor;
    };
    // Both given: the rectangle inside the view. View only: all of the view. Rectangle only: taken
    // in the source screen. Neither, or a phone: no popover.
    const Case cases[] = {
        {"view and rectangle", DeviceProfile::tablet(), button, QRectF(90, 10, 1, 1),
         inWindow(button, QRectF(90, 10, 1, 1))},
        {"view only: all of it", DeviceProfile::tablet(), button, std::nullopt,
         inWindow(button, QRectF(button->rect()))},
        {"rectangle only: in the source screen", DeviceProfile::tablet(), nullptr,
         QRectF(300, 600, 1, 1), inWindow(source, QRectF(300, 600, 1, 1))},
        {"neither", DeviceProfile::tablet(), nullptr, std::nullopt, std::nullopt},
        {"a phone", DeviceProfile::phone(), button, QRectF(90, 10, 1, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceProfile::setCurrent(c.profile);
        // The same 768 by 1024 window in every case, so each expected frame is computed against
        // it.
        window().resize(768, 1024);
        processEvents();
        screen->anchorView = c.view;
        screen->anchorRect = c.rect;
        // Cleared so each case expects exactly one failure.
        outcomes.clear();
        auto* sheet = shareSheet();
        ASSERT_NE(sheet, nullptr);
        if (!c.anchor) {
            EXPECT_EQ(sheet->modalPresentationStyle(),
                      LMRViewController::ModalPresentationStyle::custom);
            EXPECT_EQ(sheet->geometry(), window().rect());
            press(sheet, "shareCancelButton");
            continue;
        }
        EXPECT_EQ(sheet->modalPresentationStyle(),
                  LMRViewController::ModalPresentationStyle::popover);
        const QRect frame = sheet->geometry();
        // The expected frame comes from the same placement function, given the window, the anchor
        // and the sheet's size hint.
        EXPECT_EQ(frame, PopoverPlacement::frame(QRectF(window().rect()), *c.anchor,
                                                 QSizeF(sheet->sizeHint()))
                             .toRect());
        EXPECT_EQ(frame.size(), sheet->sizeHint());
        EXPECT_EQ(sheet->card()->geometry(), sheet->rect()) << "the card alone";

        // A press beside the popover closes it as its cancel button does; nothing beneath gets
        // it.
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(&window(), button->rect().center()));
        ASSERT_TRUE(waitFor([this] { return source->presentedViewController() == nullptr; }));
        EXPECT_EQ(outcomes, QStringList{"failure -1"});
    }
}

TEST_F(ShareManagerTest, TheSheetOffersOnlyTargetsThatCanTakeTheItems) {
    screen->text = QStringLiteral("No link");
    auto* sheet = shareSheet();
    ASSERT_NE(sheet, nullptr);
    // Without a link there is no Facebook target, while the text-only targets stay.
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("shareTargetFacebook")), nullptr);
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("shareTargetTwitter")), nullptr);
}

// The targets stand in a row that Left and Right walk, stopping at its ends; Return shares with
// the one reached.
TEST_F(ShareManagerTest, TheArrowsWalkTheTargetsAndReturnSharesWithTheOneReached) {
    screen->text = QStringLiteral("Quillo");
    screen->url = kBadge;
    auto* sheet = shareSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->findChild<QWidget*>(QStringLiteral("shareTargetFacebook"))->setFocus(Qt::TabFocusReason);
    // Tracing from Facebook: Left stays at the first end; three Rights reach Copy; another Right
    // stays at the last end; Up changes nothing; two Lefts end on Twitter.
    const std::pair<Qt::Key, const char*> steps[] = {
        {Qt::Key_Left, "shareTargetFacebook"}, {Qt::Key_Right, "shareTargetTwitter"},
        {Qt::Key_Right, "shareTargetMail"},    {Qt::Key_Right, "shareTargetCopy"},
        {Qt::Key_Right, "shareTargetCopy"},    {Qt::Key_Up, "shareTargetCopy"},
        {Qt::Key_Left, "shareTargetMail"},     {Qt::Key_Left, "shareTargetTwitter"},
    };
    for (const auto& [key, focused] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(focused)) << key;
    }
    EXPECT_TRUE(showsFocusRing(QApplication::focusWidget()));
    // Return on the Twitter target shares with it, just as a press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([this] { return source->presentedViewController() == nullptr; }));
    EXPECT_EQ(outcomes, QStringList{"success"});
    EXPECT_EQ(openedUrls.last(), ShareLinks::twitterShareUrl(QStringLiteral("Quillo"), kBadge));
}

TEST_F(ShareManagerTest, ACardClosingAfterTheManagerIsGoneCallsNothing) {
    // The manager is on the heap so it can be destroyed while its card is still up.
    auto doomed = std::make_unique<ShareManager>();
    doomed->setDelegate(screen.get());
    screen->text = QStringLiteral("Bye");
    doomed->shareVia(ShareType::twitter, [this] { outcomes.append(QStringLiteral("success")); }, {},
                     {});
    auto* card = presentedCard<LMRShareComposeViewController>();
    ASSERT_NE(card, nullptr);
    doomed.reset();
    // Posting after the manager is gone runs no block and opens nothing.
    press(card, "composePostButton");
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_TRUE(openedUrls.isEmpty());
}
