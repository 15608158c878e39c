#include "GuiTest.h"

#include "kit/LMRNavigationController.h"
#include "player/LessonViewController.h"
#include "player/WebViewModuleView.h"

#include "content/LMRChapter.h"
#include "content/LMRModuleWebView.h"
#include "content/LMRTutorial.h"
#include "content/LMRUniversity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include <cstdlib>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

class RecordingWebOwner final : public QObject, public WebViewModuleViewDelegate {
public:
    explicit RecordingWebOwner(const WebViewModuleView*& view) : m_view(view) {}
    void webViewDidFinishLoad(QWidget* webView) override {
        heightsWhenTold << m_view->webViewHeight();
        EXPECT_EQ(webView, m_view->webView());
    }
    QList<double> heightsWhenTold;

private:
    const WebViewModuleView*& m_view;
};

// The web engine runs its browser threads in the process from its first profile on.
bool webEngineStarted() {
    const QDir tasks(u"/proc/self/task"_s);
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + u"/comm"_s));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Chrome_"))
            return true;
    }
    return false;
}

bool webViewExists() {
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(),
                       [](const QWidget* widget) { return widget->inherits("QWebEngineView"); });
}

QString page(const QString& body) {
    return u"<html><head><style>html,body{margin:0;padding:0}</style></head><body>"_s + body +
           u"</body></html>"_s;
}

} // namespace

class LessonWebViewTest : public GuiTest {
protected:
    // Shows a web view module for the page and waits until its owner hears that it loaded.
    WebViewModuleView* load(const QString& html) {
        auto* host = new RecordingViewController;
        showWithRoot(host);
        auto* view = new WebViewModuleView(
            std::make_shared<LMRModuleWebView>(html, LMRModuleVisibilityAlways), host);
        shown = view;
        view->setDelegate(&owner);
        view->resize(375, view->height());
        view->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.heightsWhenTold.isEmpty(); }, 20000));
        return view;
    }

    // A click at that point of the page.
    static void click(WebViewModuleView* view, QPoint point) {
        QWidget* page = view->webView()->focusProxy();
        QTest::mouseClick(page ? page : view->webView(), Qt::LeftButton, Qt::NoModifier, point);
    }

    const WebViewModuleView* shown = nullptr;
    RecordingWebOwner owner{shown};
};

// Runs in a process of its own (the death-test machinery starts the test program anew), where
// no earlier test has started the web engine.
TEST_F(LessonWebViewTest, OnlyALessonWithAWebPageStartsTheWebEngine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            useFixtureBundle(u"player"_s);
            const auto& course = LMRUniversity::sharedUniversity().allTutorials().first();
            const auto& lessons = course->chapters()[0]->lessonsAndChallenges();
            auto* navigation = new LMRNavigationController(new RecordingViewController);
            showWithRoot(navigation);
            // Every lesson of the chapter but the one with a web page (item 5).
            for (const qsizetype item : {0, 1, 2, 3, 4, 6, 7, 8}) {
                navigation->pushViewController(new LessonViewController(lessons[item]), false);
                processEvents();
            }
            if (webEngineStarted() || webViewExists())
                std::_Exit(1);
            navigation->pushViewController(new LessonViewController(lessons[5]), false);
            processEvents();
            std::_Exit(webViewExists() && webEngineStarted() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LessonWebViewTest, TheCardTakesThePagesHeightButNeverLessThanItsStart) {
    WebViewModuleView* tall = load(page(u"<div style='height:420px'>tall</div>"_s));
    EXPECT_EQ(tall->webViewHeight(), 420);
    EXPECT_EQ(owner.heightsWhenTold, QList<double>{420}) << "told after the height changed";
    EXPECT_EQ(tall->webView()->height(), 420);
    const QWidget* card = tall->findChild<QWidget*>(u"webViewCard"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), 375 - 2 * 16);
    EXPECT_EQ(tall->height(), card->geometry().bottom() + 1 + 8);

    owner.heightsWhenTold.clear();
    WebViewModuleView* shortPage = load(page(u"<div style='height:90px'>short</div>"_s));
    EXPECT_EQ(shortPage->webViewHeight(), WebViewModuleView::initialHeight);
    EXPECT_EQ(shortPage->webView()->height(), 175);
}

TEST_F(LessonWebViewTest, ThePagesOwnScriptsDoNotRun) {
    WebViewModuleView* view =
        load(page(u"<div style='height:90px'></div>"
                  u"<script>document.body.style.height = '900px';</script>"_s));
    EXPECT_EQ(view->webViewHeight(), WebViewModuleView::initialHeight);
}

// A loopback server stands in for the network: the page may ask it for an image, a style
// sheet and a frame, and it must never be reached.
TEST_F(LessonWebViewTest, APageReachesNoServer) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = u"http://127.0.0.1:%1/"_s.arg(server.serverPort());
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { ++connections; });

    WebViewModuleView* view =
        load(page(u"<link rel='stylesheet' href='%1style.css'>"
                  u"<img src='%1image.png' style='display:block;height:300px'>"
                  u"<iframe src='%1frame.html' "
                  u"style='display:block;height:20px;border:0'></iframe>"_s.arg(address)));
    QTest::qWait(500);
    EXPECT_EQ(connections, 0);
    EXPECT_EQ(view->webViewHeight(), 300 + 20) << "the page itself still lays out";
}

// A link is never followed inside the card: a web address goes to the desktop, anything else
// nowhere.
TEST_F(LessonWebViewTest, AClickedWebLinkOpensOutsideAndOtherLinksNowhere) {
    WebViewModuleView* view = load(
        page(u"<a href='file:///etc/hostname' style='display:block;height:100px'>file</a>"
             u"<a href='https://quillo.invalid/more' style='display:block;height:100px'>web</a>"
             u"<a href='javascript:void(0)' style='display:block;height:100px'>script</a>"_s));
    EXPECT_EQ(view->webViewHeight(), 300);

    click(view, QPoint(20, 150));
    ASSERT_TRUE(waitFor([&] { return !openedUrls.isEmpty(); }));
    click(view, QPoint(20, 50));
    click(view, QPoint(20, 250));
    QTest::qWait(500);
    EXPECT_EQ(openedUrls, QList<QUrl>{QUrl(u"https://quillo.invalid/more"_s)});
    EXPECT_EQ(owner.heightsWhenTold.size(), 1) << "the page stayed where it was";
}
