/*
 * Asks the owner's predicate about every navigation. With no predicate given, every navigation is
 * refused.
 */
#include "web/BrowserPage.h"

#include <utility>

namespace quillo {

BrowserPage::BrowserPage(std::function<bool(const QUrl&)> allowsNavigation, QObject* parent)
    : QWebEnginePage(parent), m_allowsNavigation(std::move(allowsNavigation)) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    return m_allowsNavigation && m_allowsNavigation(url);
}

} // namespace quillo
