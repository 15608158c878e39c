/*
 * Shows one data: document in a page of its own. The page uses an off-the-record profile whose
 * interceptor blocks every request but data: ones, and it has scripts and extras switched off. The
 * first main-frame data: navigation is accepted and every later one is refused, with clicked links
 * handed to the owner. Height is measured by a script run in the application world, and a flag
 * shared with each pending callback drops answers that arrive once destruction has begun.
 */
#include "web/LessonPage.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include <utility>

namespace quillo {

namespace {
const QString kDataScheme = QStringLiteral("data");

// Lets the page itself load and nothing from the network or the disk.
class PageOnlyInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        // Any other scheme, http, https or file alike, is blocked.
        info.block(info.requestUrl().scheme() != kDataScheme);
    }
};

// An off-the-record profile that lets nothing but the page through.
QWebEngineProfile* privateProfile() {
    // A profile made without a storage name keeps nothing on disk; the interceptor is its child
    // and goes with it.
    auto* profile = new QWebEngineProfile;
    profile->setUrlRequestInterceptor(new PageOnlyInterceptor(profile));
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    return profile;
}
} // namespace

LessonPage::LessonPage(std::function<void(const QUrl&)> linkActivated, QObject* parent)
    : QWebEnginePage(privateProfile(), parent), m_linkActivated(std::move(linkActivated)) {
    // The profile must outlive the page: as its child, it goes once the page is gone.
    profile()->setParent(this);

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

// Cleared first, so the callbacks the engine answers during teardown see false and drop their
// result.
LessonPage::~LessonPage() {
    *m_open = false;
}

void LessonPage::measureContentHeight(const std::function<void(std::optional<double>)>& report) {
    // Runs in the page's own world, so it measures even though the page's scripts are off.
    runJavaScript(
        QStringLiteral("document.body ? document.body.scrollHeight : 0"),
        QWebEngineScript::ApplicationWorld, [open = m_open, report](const QVariant& height) {
            // The flag is shared, so it stays readable after the page is gone. An invalid answer
            // reports none, and a document without a body reports 0.
            if (*open)
                report(height.isValid() ? std::optional(height.toDouble()) : std::nullopt);
        });
}

bool LessonPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Example: the first data: load in the main frame passes. A second data: load, or one in a
    // subframe, is refused.
    if (!m_pageAccepted && isMainFrame && url.scheme() == kDataScheme) {
        m_pageAccepted = true;
        return true;
    }
    if (type == NavigationTypeLinkClicked && m_linkActivated)
        m_linkActivated(url);
    return false;
}

} // namespace quillo
