#include "WebEngineContent.h"

#include "BrowserPage.h"
#include "LessonPage.h"

#include <QPointer>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace quillo {

namespace {
// Runs in the view's own world, so it measures even though the page's scripts are off.
const QString kMeasureScript = QStringLiteral("document.body ? document.body.scrollHeight : 0");

void showLessonPage(QWebEngineView* view, const WebContentOptions& options) {
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setPage(new LessonPage(options.linkActivated, view));
    if (const auto report = options.contentHeightChanged) {
        QObject::connect(view, &QWebEngineView::loadFinished, view, [view, report](bool ok) {
            // A refused navigation also ends in a failed load; it changes nothing.
            if (!ok)
                return;
            const QPointer<QWebEngineView> alive(view);
            view->page()->runJavaScript(kMeasureScript, QWebEngineScript::ApplicationWorld,
                                        [alive, report](const QVariant& height) {
                                            // Unanswered when the page went first.
                                            if (alive && height.isValid())
                                                report(height.toDouble());
                                        });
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
