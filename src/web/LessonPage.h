#pragma once

#include <QWebEnginePage>

#include <functional>
#include <memory>
#include <optional>

namespace quillo {

// A lesson's page, shown with nothing around it: in a private profile of its own, with the
// page's own scripts off, no access to files or to the network, and no navigation after the
// page itself (handed over as a data: address). A clicked link goes to the owner instead of
// being followed.
class LessonPage final : public QWebEnginePage {
    Q_OBJECT
public:
    LessonPage(std::function<void(const QUrl&)> linkActivated, QObject* parent);
    ~LessonPage() override;

    // Measures the height of the page's content; none when the measurement answers nothing. The
    // answer never comes once the page's destruction has begun: the engine answers every pending
    // script then, into an owner that is going too.
    void measureContentHeight(const std::function<void(std::optional<double>)>& report);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    std::function<void(const QUrl&)> m_linkActivated;
    bool m_pageAccepted = false;
    const std::shared_ptr<bool> m_open = std::make_shared<bool>(true);
};

} // namespace quillo
