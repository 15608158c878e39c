#include "GuiTest.h"

#include "gui/kit/LMRAlertController.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/WebContentLoader.h"
#include "gui/player/LessonViewController.h"
#include "gui/player/WebViewModuleView.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRModuleWebView.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/EngineDiagnostics.h"
#include "core/platform/Localization.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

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

// The web engine's library comes with the web content plugin, not with the application.
bool webEngineMapped() {
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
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

// Serves pages over loopback: every request gets the page of its path, or 404.
class PageServer {
public:
    explicit PageServer(QHash<QByteArray, QByteArray> pages) : m_pages(std::move(pages)) {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QUrl url(const QString& path) const {
        return QUrl(u"http://127.0.0.1:%1%2"_s.arg(m_server.serverPort()).arg(path));
    }

private:
    void answer(QTcpSocket* socket) {
        // One answer per connection, read from the request line.
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        const QByteArray path = socket->readAll().split(' ').value(1);
        const bool found = m_pages.contains(path);
        const QByteArray body = m_pages.value(path);
        socket->write(QByteArray(found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                      "Content-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_pages;
};

} // namespace

class LessonWebViewTest : public GuiTest {
protected:
    void TearDown() override {
        WebContentLoader::setSharedForTesting(nullptr);
        GuiTest::TearDown();
    }

    // Shows a web view module for the page and waits until its owner hears that it loaded.
    WebViewModuleView* load(const QString& html) {
        shownIn = new RecordingViewController;
        showWithRoot(shownIn);
        auto* view = new WebViewModuleView(
            std::make_shared<LMRModuleWebView>(html, LMRModuleVisibilityAlways), shownIn);
        shown = view;
        view->setDelegate(&owner);
        view->resize(375, view->height());
        view->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.heightsWhenTold.isEmpty(); }, 20000));
        return view;
    }

    // A click at that point of the page.
    static void click(QWidget* webView, QPoint point) {
        QWidget* page = webView->focusProxy();
        QTest::mouseClick(page ? page : webView, Qt::LeftButton, Qt::NoModifier, point);
    }

    // The screen that shows the page.
    RecordingViewController* shownIn = nullptr;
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
            if (webEngineMapped() || webEngineStarted() || webViewExists())
                std::_Exit(1);
            navigation->pushViewController(new LessonViewController(lessons[5]), false);
            processEvents();
            std::_Exit(webViewExists() && webEngineMapped() && webEngineStarted() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LessonWebViewTest, TheCardTakesThePagesHeightButNeverLessThanItsStart) {
    WebViewModuleView* tall = load(page(u"<div style='height:420px'>tall</div>"_s));
    EXPECT_EQ(tall->webViewHeight(), 420);
    // The page is measured again whenever its content size changes after the load, and on a
    // busy machine that answer can come in with the first: every answer is the page's height.
    EXPECT_THAT(owner.heightsWhenTold, ::testing::Each(420.0)) << "told after the height changed";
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

namespace {
// Counts the platform surfaces a window makes and destroys.
class SurfaceChanges final : public QObject {
public:
    explicit SurfaceChanges(QWindow* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// A web view that composited through OpenGL had the platform destroy the window and make it anew
// on a real X server (the web_xvfb run): black for a moment, or a blink. Offscreen has no OpenGL
// and keeps the window either way.
TEST_F(LessonWebViewTest, TheFirstPageKeepsTheWindowAsItIs) {
    showWithRoot(new RecordingViewController);
    ASSERT_TRUE(waitFor([&] { return window().isPainted(); }));
    QWindow* const platformWindow = window().windowHandle();
    const WId id = window().winId();
    const QSurface::SurfaceType surface = platformWindow->surfaceType();
    const SurfaceChanges changes(platformWindow);

    load(page(u"<div style='height:420px'>tall</div>"_s));
    processEvents();

    EXPECT_EQ(window().windowHandle(), platformWindow);
    EXPECT_EQ(window().winId(), id);
    EXPECT_EQ(platformWindow->surfaceType(), surface);
    EXPECT_EQ(changes.count, 0);
}

// At phone size the card shows the whole page, down to the last row of a table whose rows wrap in
// the narrow card (the view grew after the load but kept drawing the page at its first height).
TEST_F(LessonWebViewTest, AtPhoneSizeTheWholePageShows) {
    QString rows;
    for (int row = 0; row < 6; ++row)
        rows += u"<tr><td style='padding:8px'>numbers with a decimal point, such as 3.14 (row "
                u"%1)</td></tr>"_s.arg(row);
    const QColor lastRowColor(0, 200, 0);
    WebViewModuleView* view =
        load(page(u"<table style='border-collapse:collapse;font-size:15px'>"_s + rows +
                  u"<tr style='background:%1'><td style='padding:8px'>last</td></tr></table>"_s.arg(
                      lastRowColor.name())));
    QWidget* webView = view->webView();
    ASSERT_EQ(window().width(), 375);
    ASSERT_GT(view->webViewHeight(), WebViewModuleView::initialHeight) << "the page grew the card";
    EXPECT_EQ(webView->height(), view->webViewHeight());

    // What the window shows there, as the learner sees it.
    const auto lastRowShows = [&] {
        const QPoint bottomLeft = webView->mapTo(&window(), QPoint(10, webView->height() - 4));
        const QImage onScreen =
            window()
                .screen()
                ->grabWindow(window().winId(), bottomLeft.x(), bottomLeft.y(), 1, 1)
                .toImage();
        return onScreen.pixelColor(0, 0) == lastRowColor;
    };
    EXPECT_TRUE(waitFor(lastRowShows));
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
    // The page has loaded, its resources tried: a connection made meanwhile is accepted now.
    test::runQueued();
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

    click(view->webView(), QPoint(20, 150));
    ASSERT_TRUE(waitFor([&] { return !openedUrls.isEmpty(); }));
    click(view->webView(), QPoint(20, 50));
    click(view->webView(), QPoint(20, 250));
    // The web link again, behind those clicks: the page stayed where it was, so it is still
    // there, and the clicks before it opened nothing.
    click(view->webView(), QPoint(20, 150));
    EXPECT_TRUE(waitFor([&] { return openedUrls.size() == 2; }));
    EXPECT_EQ(openedUrls, QList<QUrl>(2, QUrl(u"https://quillo.invalid/more"_s)));

    // Without a browser, the screen that shows the page says so.
    openSucceeds = false;
    click(view->webView(), QPoint(20, 150));
    ASSERT_TRUE(waitFor(
        [this] { return qobject_cast<LMRAlertController*>(shownIn->presentedViewController()); }));
    const Alert told =
        qobject_cast<LMRAlertController*>(shownIn->presentedViewController())->alert();
    EXPECT_EQ(told.title, Localization::localizedString(u"Error"_s));
    EXPECT_EQ(told.message, Localization::localizedString(u"NoBrowser"_s));
    EXPECT_EQ(openedUrls.size(), 3);
}

// A page laid out again after it loaded (here a table whose cells wrap once the card narrows)
// is measured again: the card follows it, and the owner lays the lesson out again.
TEST_F(LessonWebViewTest, ThePageIsMeasuredAgainWheneverItsContentGrows) {
    QString rows;
    for (int row = 0; row < 6; ++row)
        rows +=
            u"<tr><td>let value%1 = \"a string that wraps in a narrow card\"</td></tr>"_s.arg(row);
    WebViewModuleView* view =
        load(page(u"<table style='font-size:16px;line-height:20px'>"_s + rows + u"</table>"_s));
    const double wide = view->webViewHeight();
    owner.heightsWhenTold.clear();

    view->resize(200, view->height());
    ASSERT_TRUE(waitFor([&] { return view->webViewHeight() > wide; }));
    EXPECT_TRUE(waitFor([&] { return owner.heightsWhenTold.contains(view->webViewHeight()); }));
    EXPECT_EQ(view->webView()->height(), view->webViewHeight());
}

namespace {
// Web content that shows nothing and lets the test answer the module's measurements.
class MeasuredByTheTest final : public WebContent {
public:
    QWidget* createWebView(const WebContentOptions& options, QWidget* parent) override {
        measured = options.contentHeightMeasured;
        return new QWidget(parent);
    }
    std::function<void(std::optional<double>)> measured;
};
} // namespace

TEST_F(LessonWebViewTest, AMeasurementThatAnswersNothingKeepsTheHeightAndStillTellsTheOwner) {
    MeasuredByTheTest content;
    WebContentLoader::setSharedForTesting(&content);
    auto* host = new RecordingViewController;
    showWithRoot(host);
    auto* view = new WebViewModuleView(
        std::make_shared<LMRModuleWebView>(page(u"<p>page</p>"_s), LMRModuleVisibilityAlways),
        host);
    WebContentLoader::setSharedForTesting(nullptr);
    shown = view;
    view->setDelegate(&owner);
    ASSERT_TRUE(content.measured);

    content.measured(std::nullopt);
    content.measured(420);
    content.measured(std::nullopt);
    content.measured(300);
    EXPECT_EQ(owner.heightsWhenTold, (QList<double>{175, 420, 420, 420}));
    EXPECT_EQ(view->webView()->height(), 420);
}

// The page never scrolls inside its card: the wheel over it scrolls the lesson.
TEST_F(LessonWebViewTest, TheWheelOverAPageScrollsTheLesson) {
    auto* host = new RecordingViewController;
    showWithRoot(host);
    auto* scroll = new QScrollArea(host);
    scroll->resize(375, 400);
    auto* column = new QWidget;
    column->resize(375, 2000);
    auto* view = new WebViewModuleView(
        std::make_shared<LMRModuleWebView>(page(u"<div style='height:600px'>tall</div>"_s),
                                           LMRModuleVisibilityAlways),
        column);
    shown = view;
    view->setDelegate(&owner);
    view->resize(375, view->height());
    scroll->setWidget(column);
    scroll->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !owner.heightsWhenTold.isEmpty(); }, 20000));
    QWidget* page = view->webView()->focusProxy();
    ASSERT_NE(page, nullptr);

    const QPoint inside(20, 20);
    QWheelEvent wheel(inside, page->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &wheel);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
}

// Runs in a process of its own, where the web content plugin has not been loaded yet.
TEST_F(LessonWebViewTest, WithoutThePluginPagesSayTheyCannotBeShown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int& warnings = test::withoutPlugins();
            auto* host = new RecordingViewController;
            showWithRoot(host);
            auto* view =
                new WebViewModuleView(std::make_shared<LMRModuleWebView>(page(u"<p>page</p>"_s),
                                                                         LMRModuleVisibilityAlways),
                                      host);
            host->openWebsiteWithUrl(QUrl(u"https://quillo.invalid/guide"_s));
            processEvents();

            const QString unavailable = Localization::localizedString(u"webPageUnavailable"_s);
            const auto* lessonPage = qobject_cast<const QLabel*>(view->webView());
            const LMRViewController* browser = host->presentedViewController();
            const auto* browserPage =
                browser ? browser->findChild<const QLabel*>(u"browserWebView"_s) : nullptr;
            const bool said = lessonPage && lessonPage->text() == unavailable && browserPage &&
                              browserPage->text() == unavailable;
            std::fprintf(stderr, "said %d, warnings %d, card %g, engine mapped %d\n", said,
                         warnings, view->webViewHeight(), webEngineMapped());
            std::_Exit(said && warnings == 1 &&
                               view->webViewHeight() == WebViewModuleView::initialHeight &&
                               !webEngineMapped()
                           ? 0
                           : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The in-app browser follows web links only, and its bar shows the page's title.
TEST_F(LessonWebViewTest, TheBrowserFollowsOnlyWebLinks) {
    PageServer server({
        {"/guide", "<html><body style='margin:0'>"
                   "<a href='quillo://lesson/1' style='display:block;height:100px'>app</a>"
                   "<a href='/next' style='display:block;height:100px'>next</a>"
                   // The title comes once the links are there.
                   "<script>document.title = 'Guide';</script></body></html>"},
        {"/next", "<html><head><title>Next</title></head><body></body></html>"},
    });
    ASSERT_TRUE(server.listen());
    auto* screen = new RecordingViewController;
    showWithRoot(screen);
    screen->openWebsiteWithUrl(server.url(u"/guide"_s));
    LMRViewController* browser = screen->presentedViewController();
    ASSERT_NE(browser, nullptr);
    QWidget* webView = browser->findChild<QWidget*>(u"browserWebView"_s);
    const QLabel* title = browser->findChild<QLabel*>(u"browserTitle"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return title->text() == u"Guide"_s; }, 20000));

    click(webView, QPoint(20, 50));
    // The next link, clicked behind it, is still on the page: the application address was not
    // followed.
    click(webView, QPoint(20, 150));
    EXPECT_TRUE(QTest::qWaitFor([&] { return title->text() == u"Next"_s; }, 20000));
    EXPECT_TRUE(openedUrls.isEmpty());
}

// Runs in a process of its own, quietened as the application is, and reads what it wrote to
// standard error: a page's console and the desktop finding no browser are in the log, not there.
TEST_F(LessonWebViewTest, PageConsolesAndTheMissingBrowserStayOffStandardError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using ::testing::AllOf;
    using ::testing::HasSubstr;
    using ::testing::Not;
    EXPECT_EXIT(
        {
            EngineDiagnostics::apply(EngineDiagnostics::quieteningFor(std::nullopt, std::nullopt));
            PageServer server({{"/talks", "<html><body><script>console.warn('page says hello');"
                                          "document.title = 'Talked';</script></body></html>"}});
            if (!server.listen())
                std::_Exit(2);
            auto* screen = new RecordingViewController;
            showWithRoot(screen);
            screen->openWebsiteWithUrl(server.url(u"/talks"_s));
            const auto logged = [](const QString& line) {
                return BreadcrumbLog::shared().recentLines().contains(line);
            };
            const bool consoleLogged =
                QTest::qWaitFor([&] { return logged(u"js: page says hello"_s); }, 20000);

            // No program on the path opens a web address.
            const QTemporaryDir noPrograms;
            qputenv("PATH", noPrograms.path().toLocal8Bit());
            qunsetenv("BROWSER");
            qunsetenv("DEFAULT_BROWSER");
            const bool opened = QDesktopServices::openUrl(QUrl(u"https://quillo.invalid/help"_s));
            // The line of an X or Wayland desktop, or the offscreen platform's.
            const bool desktopLogged =
                std::any_of(EngineDiagnostics::desktopOpenerLines.begin(),
                            EngineDiagnostics::desktopOpenerLines.end(),
                            [&](const char* line) { return logged(QLatin1String(line)); });
            std::fprintf(stderr, "console logged %d, opened %d, desktop logged %d\n", consoleLogged,
                         opened, desktopLogged);
            std::_Exit(consoleLogged && !opened && desktopLogged ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        AllOf(HasSubstr("console logged 1"), Not(HasSubstr("page says hello")),
              Not(HasSubstr("quillo.invalid"))));
}
