#include "web/WebEngineContent.h"

#include "web/BrowserPage.h"
#include "web/LessonPage.h"

#include <QQuickWindow>
#include <QWebEngineView>

#include <memory>

namespace quillo {

namespace {
void showLessonPage(QWebEngineView* view, const WebContentOptions& options) {
    view->setContextMenuPolicy(Qt::NoContextMenu);
    auto* page = new LessonPage(options.linkActivated, view);
    view->setPage(page);
    if (const auto report = options.contentHeightMeasured) {
        // The content can still grow after the load (a table laid out anew when the card
        // narrows): every change of its size is measured again once the page is there.
        const auto loaded = std::make_shared<bool>(false);
        QObject::connect(view, &QWebEngineView::loadFinished, page,
                         [page, loaded, report](bool ok) {
                             // A refused navigation also ends in a failed load; it changes nothing.
                             if (!ok)
                                 return;
                             *loaded = true;
                             page->measureContentHeight(report);
                         });
        QObject::connect(page, &QWebEnginePage::contentsSizeChanged, page, [page, loaded, report] {
            if (*loaded)
                page->measureContentHeight(report);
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
