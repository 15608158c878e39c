#pragma once

#include "gui/kit/LMRViewController.h"

#include <QUrl>

class QLabel;

namespace quillo {

// The in-app browser: a full-window screen with a bar ("Done" and the page's title) over a web
// view. The web view (Qt WebEngine, through WebContentLoader) is made only when a browser is
// opened. It loads http and https pages only: navigations to any other scheme are refused, so a
// page can never open file: or application addresses.
//
// Object names for tests: "browserDoneButton", "browserTitle", "browserWebView".
class LMRWebBrowserViewController : public LMRViewController {
    Q_OBJECT
public:
    static constexpr int barHeight = 44;
    static constexpr int barSidePadding = 12;
    static constexpr double titleFontSize = 16;

    explicit LMRWebBrowserViewController(const QUrl& url, QWidget* parent = nullptr);

    // Whether the browser opens the address: a valid http or https address with a host.
    static bool canOpen(const QUrl& url);

    QUrl url() const { return m_url; }

protected:
    void loadView() override;

private:
    QUrl m_url;
    QLabel* m_titleLabel = nullptr;
};

} // namespace quillo
