#include "GuiTest.h"

#include "gui/kit/FocusRing.h"
#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRWebBrowserViewController.h"

#include "core/platform/AlertPresenter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace quillo::test;

namespace {
class AlertTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        screen = new RecordingViewController;
        showWithRoot(screen);
    }

    LMRAlertController* shownAlert() const {
        return dynamic_cast<LMRAlertController*>(screen->presentedViewController());
    }

    RecordingViewController* screen = nullptr;
};
} // namespace

TEST_F(AlertTest, ShowsPlainTextAndTheActionsInTheOrderGiven) {
    QStringList tapped;
    screen->alertWithTitle(
        QStringLiteral("<b>Oops</b>"), QStringLiteral("Line & <i>more</i>"),
        {{QStringLiteral("Retry"), [&] { tapped.append(QStringLiteral("Retry")); }},
         {QStringLiteral("Cancel"), [&] { tapped.append(QStringLiteral("Cancel")); }}});
    LMRAlertController* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    auto* title = alert->findChild<QLabel*>(QStringLiteral("alertTitle"));
    auto* message = alert->findChild<QLabel*>(QStringLiteral("alertMessage"));
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), "<b>Oops</b>");
    EXPECT_EQ(message->textFormat(), Qt::PlainText);

    ASSERT_TRUE(waitFor([&] { return alert->isVisible(); }));
    auto* first = alert->findChild<QPushButton*>(QStringLiteral("alertAction0"));
    auto* second = alert->findChild<QPushButton*>(QStringLiteral("alertAction1"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), "Retry");
    EXPECT_EQ(second->text(), "Cancel");
    EXPECT_EQ(first->y(), second->y()) << "two actions share a row";
    EXPECT_LT(first->x(), second->x());

    tap(second);
    EXPECT_TRUE(tapped.isEmpty()) << "the handler runs once the alert has gone";
    ASSERT_TRUE(waitFor([&] { return !tapped.isEmpty(); }));
    EXPECT_EQ(tapped, (QStringList{"Cancel"}));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(AlertTest, MoreThanTwoActionsStandOneUnderTheOther) {
    screen->presentAlert(
        {QStringLiteral("Pick"), std::nullopt, {{"One", {}}, {"Two", {}}, {"Three", {}}}});
    LMRAlertController* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(waitFor([&] { return alert->isVisible(); }));
    EXPECT_EQ(alert->findChild<QLabel*>(QStringLiteral("alertMessage")), nullptr);
    int lastY = -1;
    for (int i = 0; i < 3; ++i) {
        auto* action = alert->findChild<QPushButton*>(QStringLiteral("alertAction%1").arg(i));
        ASSERT_NE(action, nullptr);
        EXPECT_GT(action->y(), lastY);
        lastY = action->y();
    }
}

TEST_F(AlertTest, TheFocusStartsOnThePreferredOrCancelActionAndTheKeysAnswerIt) {
    using Style = Alert::Action::Style;
    struct Case {
        const char* name;
        QList<std::pair<QString, Style>> actions;
        std::optional<qsizetype> preferred;
        QString focused; // where the focus starts; empty: on no button
        QList<Qt::Key> keys;
        QString answered; // empty: the alert stays
    };
    const std::pair<QString, Style> yes{"Yes", Style::defaultStyle}, no{"No", Style::cancel};
    const std::pair<QString, Style> logout{"Logout", Style::defaultStyle},
        cancel{"Cancel", Style::cancel}, ok{"OK", Style::defaultStyle};
    const std::pair<QString, Style> left{"Left", Style::defaultStyle},
        right{"Right", Style::defaultStyle};
    const Case cases[] = {
        {"escape cancels", {yes, no}, 0, "Yes", {Qt::Key_Escape}, "No"},
        {"return prefers", {yes, no}, 0, "Yes", {Qt::Key_Return}, "Yes"},
        {"enter prefers", {yes, no}, 0, "Yes", {Qt::Key_Enter}, "Yes"},
        {"space presses the focus", {yes, no}, 0, "Yes", {Qt::Key_Space}, "Yes"},
        {"return keeps to the cancel action",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Return},
         "Cancel"},
        {"return presses what tab reached",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Tab, Qt::Key_Return},
         "Logout"},
        {"tab goes round the alert",
         {logout, cancel},
         {},
         "Cancel",
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space},
         "Cancel"},
        {"one action takes return", {ok}, {}, "OK", {Qt::Key_Return}, "OK"},
        {"one action takes space", {ok}, {}, "OK", {Qt::Key_Space}, "OK"},
        {"one action takes escape", {ok}, {}, "OK", {Qt::Key_Escape}, "OK"},
        {"no cancel among two", {left, right}, {}, {}, {Qt::Key_Escape}, {}},
        {"nothing preferred", {left, right}, {}, {}, {Qt::Key_Return}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString answered;
        Alert alert{QStringLiteral("Title"), std::nullopt, {}, c.preferred};
        for (const auto& [title, style] : c.actions)
            alert.actions.append({title, [&answered, title] { answered = title; }, style});
        bool shown = false;
        alert.completion = [&] { shown = true; };
        screen->presentAlert(alert);
        LMRAlertController* card = shownAlert();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(waitFor([&] { return shown; })) << "the completion runs once it is shown";
        EXPECT_TRUE(card->isVisible());
        if (c.preferred) {
            auto* preferred =
                card->findChild<QPushButton*>(QStringLiteral("alertAction%1").arg(*c.preferred));
            EXPECT_TRUE(preferred->font().bold());
        }
        auto* focused = qobject_cast<QPushButton*>(window().focusWidget());
        EXPECT_EQ(focused ? focused->text() : QString(), c.focused);

        // Where the keyboard's keys go.
        for (const Qt::Key key : c.keys)
            QTest::keyClick(window().windowHandle(), key);
        if (c.answered.isEmpty()) {
            processEvents();
            EXPECT_EQ(screen->presentedViewController(), card);
            card->dismissViewController(false);
        } else {
            ASSERT_TRUE(waitFor([&] { return !answered.isEmpty(); }));
            EXPECT_EQ(answered, c.answered);
        }
        ASSERT_TRUE(waitFor([&] { return !screen->presentedViewController(); }));
    }
}

TEST_F(AlertTest, TheFocusedButtonWearsTheFocusRing) {
    screen->presentAlert({QStringLiteral("Title"),
                          std::nullopt,
                          {{QStringLiteral("Logout"), {}},
                           {QStringLiteral("Cancel"), {}, Alert::Action::Style::cancel}}});
    LMRAlertController* card = shownAlert();
    ASSERT_TRUE(waitFor([&] { return card->isVisible() && window().focusWidget() != card; }));
    const auto ringed = [card](int index) {
        auto* button = card->findChild<QPushButton*>(QStringLiteral("alertAction%1").arg(index));
        const QImage picture = button->grab().toImage();
        return picture.pixelColor(3, picture.height() / 2) == FocusRing::color();
    };
    EXPECT_FALSE(ringed(0));
    EXPECT_TRUE(ringed(1));
    QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(ringed(0));
    EXPECT_FALSE(ringed(1));
}

TEST_F(AlertTest, TheTestHookAnswersInsteadOfACard) {
    QList<Alert> answered;
    AlertPresenter::setHook([&](const Alert& alert) { answered.append(alert); });
    screen->alertWithTitle(QStringLiteral("Title"), QStringLiteral("Message"), {{"OK", {}}});
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered[0].message, "Message");
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST(WebBrowser, OpensHttpAndHttpsAddressesOnly) {
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://quillo.app/privacy", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.org/file", false},
        {"quillo://lesson/1", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(LMRWebBrowserViewController::canOpen(QUrl(QString::fromUtf8(c.address))),
                  c.opens);
    }
}

TEST_F(AlertTest, TheBrowserIsRefusedForOtherSchemes) {
    screen->openWebsiteWithUrl(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(AlertTest, AWebAddressOpensInTheInAppBrowser) {
    const QUrl address(QStringLiteral("https://quillo.invalid/privacy"));
    screen->openWebsiteWithUrl(address);
    auto* browser = dynamic_cast<LMRWebBrowserViewController*>(screen->presentedViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->url(), address);
    EXPECT_NE(browser->findChild<QWidget*>(QStringLiteral("browserWebView")), nullptr);
    EXPECT_TRUE(openedUrls.isEmpty()) << "the page opens inside the application";

    ASSERT_TRUE(waitFor([&] { return browser->isVisible(); }));
    tap(browser->findChild<QWidget*>(QStringLiteral("browserDoneButton")));
    ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() == nullptr; }));
}
