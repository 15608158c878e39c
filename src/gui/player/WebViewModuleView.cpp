#include "WebViewModuleView.h"

#include "LayerShadow.h"
#include "ModuleHeaderLabel.h"
#include "kit/ExternalUrlOpener.h"
#include "kit/LMRWebBrowserViewController.h"

#include "app/UIConstants.h"
#include "content/LMRModuleWebView.h"
#include "platform/Localization.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

const QString kDataScheme = QStringLiteral("data");

// Lets the page itself load (the text handed over, as a data: address) and nothing from the
// network or the disk.
class PageOnlyInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        info.block(info.requestUrl().scheme() != kDataScheme);
    }
};

// Shows the lesson's page and stays on it: the first navigation (the page itself) is the only
// one followed; a clicked web link is handed to the desktop.
class LessonPage final : public QWebEnginePage {
public:
    LessonPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
        QWebEngineSettings* s = settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!m_pageAccepted && isMainFrame && url.scheme() == kDataScheme) {
            m_pageAccepted = true;
            return true;
        }
        if (type == NavigationTypeLinkClicked && LMRWebBrowserViewController::canOpen(url))
            ExternalUrlOpener::openUrl(url);
        return false;
    }

private:
    bool m_pageAccepted = false;
};

} // namespace

WebViewModuleView::WebViewModuleView(const std::shared_ptr<const LMRModuleWebView>& module,
                                     QWidget* parent)
    : QWidget(parent), m_profile(new QWebEngineProfile(this)),
      m_headerLabel(new ModuleHeaderLabel(
          Localization::localizedString(QStringLiteral("descriptionWebview")), this)),
      m_containerView(new QWidget(this)), m_webView(new QWebEngineView(m_containerView)) {
    m_profile->setUrlRequestInterceptor(new PageOnlyInterceptor(m_profile));
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);

    m_containerView->setObjectName(QStringLiteral("webViewCard"));
    m_containerView->setAutoFillBackground(true);
    QPalette card = m_containerView->palette();
    card.setColor(QPalette::Window, Qt::white);
    m_containerView->setPalette(card);
    LayerShadow::apply(m_containerView, UIConstants::shadowOffset, shadowOpacity);

    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    m_webView->setPage(new LessonPage(m_profile, m_webView));
    connect(m_webView, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // A refused navigation also ends in a failed load; it changes nothing.
        if (ok)
            webViewDidFinishLoad();
    });
    takeHeight(initialHeight);
    m_webView->setHtml(module->html(), QUrl());
}

WebViewModuleView::~WebViewModuleView() {
    // The page must go before the profile it uses.
    delete m_webView;
}

QWidget* WebViewModuleView::webView() const {
    return m_webView;
}

void WebViewModuleView::webViewDidFinishLoad() {
    const QPointer<WebViewModuleView> self(this);
    m_webView->page()->runJavaScript(
        QStringLiteral("document.body.scrollHeight"), QWebEngineScript::ApplicationWorld,
        [self](const QVariant& result) {
            if (!self)
                return;
            if (result.isValid())
                self->takeHeight(result.toDouble());
            if (WebViewModuleViewDelegate* delegate = self->m_delegate.get())
                delegate->webViewDidFinishLoad(self->m_webView);
        });
}

void WebViewModuleView::takeHeight(double pageHeight) {
    m_height = std::max(m_height, pageHeight);
    const double cardHeight = cardMargin + m_height + cardMargin;
    setFixedHeight(int(std::ceil(verticalMargin + m_headerLabel->sizeHint().height() +
                                 headerSpacing + cardHeight + verticalMargin)));
    placeChildren();
}

void WebViewModuleView::resizeEvent(QResizeEvent*) {
    placeChildren();
}

void WebViewModuleView::placeChildren() {
    const int headerHeight = m_headerLabel->sizeHint().height();
    const int contentWidth = int(width() - 2 * sideMargin);
    m_headerLabel->setGeometry(int(sideMargin), int(verticalMargin), contentWidth, headerHeight);
    const int cardTop = int(verticalMargin + headerHeight + headerSpacing);
    m_containerView->setGeometry(int(sideMargin), cardTop, contentWidth,
                                 int(height() - verticalMargin) - cardTop);
    m_webView->setGeometry(int(cardMargin), int(cardMargin), int(contentWidth - 2 * cardMargin),
                           int(std::ceil(m_height)));
}

} // namespace quillo
