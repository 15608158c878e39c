#include "GuiTest.h"

#include "kit/ExternalUrlOpener.h"

#include "platform/AlertPresenter.h"

#include <QApplication>
#include <QTest>

namespace quillo::test {

void GuiTest::SetUp() {
    IsolatedTest::SetUp();
    ExternalUrlOpener::setHook([this](const QUrl& url) {
        openedUrls.append(url);
        return openSucceeds;
    });
    AlertPresenter::setHook(nullptr);
    m_window = std::make_unique<LMRWindow>();
}

void GuiTest::TearDown() {
    m_window.reset();
    processEvents();
    ExternalUrlOpener::setHook(nullptr);
    AlertPresenter::setHook(nullptr);
    IsolatedTest::TearDown();
}

void GuiTest::showWithRoot(LMRViewController* root) {
    m_window->setRootViewController(root);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

bool GuiTest::waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 5000);
}

void GuiTest::processEvents() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void GuiTest::tap(QWidget* widget) {
    QWidget* top = widget->window();
    const QPoint point = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
}

} // namespace quillo::test
