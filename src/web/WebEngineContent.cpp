#include "web/WebEngineContent.h"

#include "web/BrowserPage.h"
#include "web/LessonPage.h"

#include <QPointer>
#include <QQuickWindow>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <optional>

namespace quillo {

namespace {
// Runs in the view's own world, so it measures even though the page's scripts are off.
const QString kMeasureScript = QStringLiteral("document.body ? document.body.scrollHeight : 0");

void showLessonPage(QWebEngineView* view, const WebContentOptions& options) {
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setPage(new LessonPage(options.linkActivated, view));
    if (const auto report = options.contentHeightMeasured) {
        const QPointer<QWebEngineView> alive(view);
        const auto measure = [alive, report] {
            alive->page()->runJavaScript(
                kMeasureScript, QWebEngineScript::ApplicationWorld,
                [alive, report](const QVariant& height) {
                    // Unanswered when the page went first.
                    if (alive)
                        report(height.isValid() ? std::optional(height.toDouble()) : std::nullopt);
                });
        };
        // The content can still grow after the load (a table laid out anew when the card
        // narrows): every change of its size is measured again once the page is there.
        const auto loaded = std::make_shared<bool>(false);
        QObject::connect(view, &QWebEngineView::loadFinished, view, [loaded, measure](bool ok) {
            // A refused navigation also ends in a failed load; it changes nothing.
            if (!ok)
                return;
            *loaded = true;
            measure();
        });
        QObject::connect(view->page(), &QWebEnginePage::contentsSizeChanged, view,
                         [loaded, measure] {
                             if (*loaded)
                                 measure();
                         });
    }
    view->setHtml(options.html, QUrl());
}

void showBrowserPage(QWebEngineView* view, const WebContentOptions& options) {
    view->setPage(new BrowserPage(options.allowsNavigation, view));
    if (options.titleChanged)
        QObject::connect(view, &QWebEngineView::titleChanged, view, options.titleChanged);
    view->load(options.url);
}
} // namespace

WebEngineContent::WebEngineContent() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

QWidget* WebEngineContent::createWebView(const WebContentOptions& options, QWidget* parent) {
    auto* view = new QWebEngineView(parent);
    switch (options.kind) {
    case WebContentOptions::Kind::lessonPage:
        showLessonPage(view, options);
        break;
    case WebContentOptions::Kind::browserPage:
        showBrowserPage(view, options);
        break;
    }
    return view;
}

} // namespace quillo
