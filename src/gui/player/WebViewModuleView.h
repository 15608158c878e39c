#pragma once

#include "kit/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QWebEngineView;
class QWebEngineProfile;

namespace quillo {

class LMRModuleWebView;
class ModuleHeaderLabel;

// Hears that the page of a web view module has loaded and the card has taken its height.
class WebViewModuleViewDelegate {
public:
    virtual ~WebViewModuleViewDelegate() = default;
    virtual void webViewDidFinishLoad(QWidget* webView) = 0;
};

// A small web page inside a lesson: a grey caption, then a white card with a soft shadow that
// holds a web view. The card starts 175 points high and grows to the page's height once it has
// loaded (never shrinking), so the page never scrolls inside the lesson.
//
// Lesson pages are shown with nothing around them: loaded from their text with no base address,
// in a private profile of the view's own, with the page's own scripts off (only the view's
// measuring script runs, in its own world), no access to files or to the network, and no
// navigation after the page itself. A clicked http or https link is handed to the desktop
// (ExternalUrlOpener) instead of being followed; other links go nowhere.
//
// The web engine is started by the first of these views: a lesson without a web view module
// never loads it.
//
// Object names for tests: "webViewCard", "webView".
class WebViewModuleView : public QWidget {
    Q_OBJECT
public:
    static constexpr double initialHeight = 175;
    static constexpr double sideMargin = 16;
    static constexpr double verticalMargin = 8;
    static constexpr double cardMargin = 8;
    static constexpr double headerSpacing = 16;
    static constexpr double shadowOpacity = 0.15;

    explicit WebViewModuleView(const std::shared_ptr<const LMRModuleWebView>& module,
                               QWidget* parent = nullptr);
    ~WebViewModuleView() override;

    WebViewModuleViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WebViewModuleViewDelegate* delegate) { m_delegate.set(delegate); }

    QWidget* webView() const;
    double webViewHeight() const { return m_height; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page has loaded: the card takes the page's height, then the delegate hears of it.
    void webViewDidFinishLoad();
    void takeHeight(double pageHeight);
    void placeChildren();

    WeakDelegate<WebViewModuleViewDelegate> m_delegate;
    QWebEngineProfile* m_profile;
    ModuleHeaderLabel* m_headerLabel;
    QWidget* m_containerView;
    QWebEngineView* m_webView;
    double m_height = initialHeight;
};

} // namespace quillo
