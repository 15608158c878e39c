#pragma once

#include <QWebEnginePage>

#include <functional>

namespace quillo {

// A page of the in-app browser: it follows only the navigations its owner allows.
class BrowserPage final : public QWebEnginePage {
    Q_OBJECT
public:
    BrowserPage(std::function<bool(const QUrl&)> allowsNavigation, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    std::function<bool(const QUrl&)> m_allowsNavigation;
};

} // namespace quillo
