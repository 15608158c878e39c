/*
 * Shows a lesson's web page as a caption above a white, shadowed card that holds a web view, and
 * keeps this widget's fixed height in step with the page's measured height. The constructor gives
 * the page and two callbacks to WebContentLoader. Link clicks go to the desktop program through
 * the screen that contains this view. Each height measurement runs through webViewDidFinishLoad to
 * takeHeight and then to the delegate. takeHeight only grows m_height, sets the fixed height and
 * calls placeChildren, which resizeEvent also calls. An event filter on the web view and on each
 * child it later reports sends wheel turns to the nearest enclosing scroll area's viewport.
 */
#include "gui/player/WebViewModuleView.h"

#include "gui/kit/LMRWebBrowserViewController.h"
#include "gui/kit/WebContentLoader.h"
#include "gui/player/LayerShadow.h"
#include "gui/player/ModuleHeaderLabel.h"

#include "core/app/Application.h"
#include "core/constants/UIConstants.h"
#include "core/content/LMRModuleWebView.h"
#include "core/platform/Localization.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace quillo {

WebViewModuleView::WebViewModuleView(const std::shared_ptr<const LMRModuleWebView>& module,
                                     QWidget* parent)
    : QWidget(parent),
      m_headerLabel(new ModuleHeaderLabel(
          Localization::localizedString(QStringLiteral("descriptionWebview")), this)),
      m_containerView(new QWidget(this)) {
    m_containerView->setObjectName(QStringLiteral("webViewCard"));
    // The palette's Window colour is only painted when the widget fills its own background.
    m_containerView->setAutoFillBackground(true);
    QPalette card = m_containerView->palette();
    card.setColor(QPalette::Window, Qt::white);
    m_containerView->setPalette(card);
    LayerShadow::apply(m_containerView, UIConstants::shadowOffset, shadowOpacity);

    WebContentOptions options;
    options.kind = WebContentOptions::Kind::lessonPage;
    options.html = module->html();
    // A link that canOpen rejects, or a click while no screen contains this view, does nothing.
    options.linkActivated = [this](const QUrl& url) {
        if (!LMRWebBrowserViewController::canOpen(url))
            return;
        // Without a browser, the screen that shows the page says so.
        if (LMRViewController* screen = LMRViewController::containing(this))
            Application::openWithDesktopProgram(url, *screen);
    };
    // The measurement may be empty, and the delegate still hears of it, so webViewDidFinishLoad
    // runs either way.
    options.contentHeightMeasured = [this](std::optional<double> pageHeight) {
        webViewDidFinishLoad(pageHeight);
    };
    // The web view is a child of the card, so placeChildren gives its geometry in the card's
    // coordinates.
    m_webView = WebContentLoader::createWebView(options, m_containerView);
    m_webView->setObjectName(QStringLiteral("webView"));
    // Only the widgets that exist now get the filter here; widgets the engine adds later are
    // caught through ChildPolished in eventFilter.
    watchWheel(m_webView);
    // m_height already equals initialHeight, so the max leaves it unchanged, but this sets the
    // first fixed height: with a 20-point header that is 8 + 20 + 16 + (8 + 175 + 8) + 8 = 243.
    takeHeight(initialHeight);
}

WebViewModuleView::~WebViewModuleView() {
    // The web view goes first: its reports reach the rest of this view.
    delete m_webView;
}

void WebViewModuleView::webViewDidFinishLoad(std::optional<double> pageHeight) {
    if (pageHeight)
        takeHeight(*pageHeight);
    if (WebViewModuleViewDelegate* delegate = m_delegate.get())
        delegate->webViewDidFinishLoad(m_webView);
}

void WebViewModuleView::takeHeight(double pageHeight) {
    // A smaller measurement than the height already taken is ignored, so the card never shrinks.
    m_height = std::max(m_height, pageHeight);
    const double cardHeight = cardMargin + m_height + cardMargin;
    // Rounding up keeps a fractional page height such as 312.4 from losing its last row: it
    // becomes 313 once the sum is taken.
    setFixedHeight(int(std::ceil(verticalMargin + m_headerLabel->sizeHint().height() +
                                 headerSpacing + cardHeight + verticalMargin)));
    placeChildren();
}

void WebViewModuleView::watchWheel(QObject* widget) {
    widget->installEventFilter(this);
    // Filters go on every object passed in, but only widget children are descended into.
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            watchWheel(child);
    }
}

bool WebViewModuleView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // The child is watched with its own widget children, so wheel turns over the page reach this
    // filter.
    case QEvent::ChildPolished:
        // The web engine makes the widget that shows the page once the page is there.
        watchWheel(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::Wheel:
        // The search starts from this view's parent, not from the watched widget, so the web
        // view's own scroll areas are never chosen.
        for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(ancestor)) {
                QCoreApplication::sendEvent(scrolling->viewport(), event);
                // Returning true keeps the web view from scrolling itself; with no enclosing
                // scroll area the event goes on to the web view as usual.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void WebViewModuleView::resizeEvent(QResizeEvent*) {
    placeChildren();
}

void WebViewModuleView::placeChildren() {
    const int headerHeight = m_headerLabel->sizeHint().height();
    // At a width of 400 the caption and card are 368 wide and the web view 352.
    const int contentWidth = int(width() - 2 * sideMargin);
    m_headerLabel->setGeometry(int(sideMargin), int(verticalMargin), contentWidth, headerHeight);
    const int cardTop = int(verticalMargin + headerHeight + headerSpacing);
    // The card runs from below the caption to the bottom margin, which by takeHeight's sum leaves
    // about cardMargin above and below the page.
    m_containerView->setGeometry(int(sideMargin), cardTop, contentWidth,
                                 int(height() - verticalMargin) - cardTop);
    m_webView->setGeometry(int(cardMargin), int(cardMargin), int(contentWidth - 2 * cardMargin),
                           int(std::ceil(m_height)));
}

} // namespace quillo
