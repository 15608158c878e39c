#pragma once

#include "gui/kit/WeakDelegate.h"

#include <QWidget>

#include <memory>
#include <optional>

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
// loaded and whenever its content grows afterwards (never shrinking), so the page never scrolls
// inside the lesson: the mouse wheel over it scrolls the lesson. The delegate hears of every
// measurement, also one that answered nothing (the card then keeps its height).
//
// Lesson pages are shown with nothing around them (WebContentOptions::Kind::lessonPage): no base
// address, no scripts of their own, no files, no network, no navigation. A clicked http or https
// link is handed to the desktop's browser instead of being followed, and without one the screen
// that shows the page says so (Application::openWithDesktopProgram); other links go nowhere.
//
// The web engine is loaded with the first of these views (WebContentLoader): a lesson without a
// web view module never loads it. Without the engine the card says that the page cannot be
// shown.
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

    QWidget* webView() const { return m_webView; }
    double webViewHeight() const { return m_height; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page has been measured: the card takes the page's height, then the delegate hears of
    // it.
    void webViewDidFinishLoad(std::optional<double> pageHeight);
    // The web view and every widget it makes hand their wheel turns to the lesson.
    void watchWheel(QObject* widget);
    void takeHeight(double pageHeight);
    void placeChildren();

    WeakDelegate<WebViewModuleViewDelegate> m_delegate;
    ModuleHeaderLabel* m_headerLabel;
    QWidget* m_containerView;
    QWidget* m_webView = nullptr;
    double m_height = initialHeight;
};

} // namespace quillo
