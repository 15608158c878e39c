#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace quillo {

// What a web view shows and what its owner hears from it. Only the callbacks of the kind are
// used; they run while the view exists, never after.
struct WebContentOptions {
    enum class Kind {
        // A lesson's page: the HTML text with no base address, no access to files or to the
        // network, none of the page's own scripts, and no navigation after the page itself.
        lessonPage,
        // A page of the in-app browser, loaded from its address.
        browserPage,
    };

    Kind kind = Kind::lessonPage;
    // lessonPage: the page.
    QString html;
    // browserPage: the address.
    QUrl url;

    // lessonPage: a clicked link, which the page never follows itself.
    std::function<void(const QUrl&)> linkActivated;
    // lessonPage: the height of the page's content, measured each time it has loaded and each
    // time its content's size changes afterwards; none when the measurement answered nothing.
    std::function<void(std::optional<double>)> contentHeightMeasured;
    // browserPage: whether a navigation to the address is followed; none is without it.
    std::function<bool(const QUrl&)> allowsNavigation;
    // browserPage: the page's title.
    std::function<void(const QString&)> titleChanged;
};

// Makes web views. The web engine lives in a plugin that implements this, loaded with the first
// web view (WebContentLoader), so that a process showing no web page never maps the engine.
class WebContent {
public:
    virtual ~WebContent() = default;

    // A new web view, a child of the parent, that starts loading the page at once.
    virtual QWidget* createWebView(const WebContentOptions& options, QWidget* parent) = 0;
};

} // namespace quillo

#define QuilloWebContent_iid "org.quillo.WebContent/1.0"
Q_DECLARE_INTERFACE(quillo::WebContent, QuilloWebContent_iid)
