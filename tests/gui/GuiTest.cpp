#include "GuiTest.h"

#include "gui/app/DesktopLinkOpener.h"
#include "gui/kit/ExternalUrlOpener.h"
#include "gui/kit/FocusRing.h"

#include "core/platform/AlertPresenter.h"
#include "core/platform/LinkOpener.h"

#include <QApplication>
#include <QTest>
#include <QVariantAnimation>

#include <algorithm>

namespace quillo::test {

GuiTest::GuiTest() {
    LinkOpener::setShared(std::make_shared<DesktopLinkOpener>());
}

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

void ManualAnimationClock::advanceBy(int milliseconds) {
    // Animations just started join the animation timer, and it starts its driver, from the event
    // loop.
    runQueued();
    EXPECT_TRUE(waitUntil([this] { return isRunning(); }));
    m_elapsed += milliseconds;
    advance();
}

void GuiTest::finishAnimations() {
    runQueued();
    QVariantAnimation sentinel;
    sentinel.setStartValue(0.0);
    sentinel.setEndValue(1.0);
    sentinel.setDuration(AnimationDurations::fromMilliseconds(1));
    sentinel.start();
    EXPECT_TRUE(waitFor([&] { return sentinel.state() == QAbstractAnimation::Stopped; }));
    runQueued();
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

QStringList GuiTest::tabStops(QWidget* within) {
    QList<QWidget*> reached;
    for (int step = 0; step < 100; ++step) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : within, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (!within->isAncestorOf(focused))
            continue;
        if (reached.contains(focused))
            break;
        reached.append(focused);
    }
    QStringList names;
    for (const QWidget* widget : reached)
        names.append(widget->objectName());
    return names;
}

bool GuiTest::showsFocusRingAround(const QWidget* control) {
    QWidget* parent = control->parentWidget();
    // At the parent's edge the ring stays inside the parent.
    const QPoint outside(std::max(control->x() - int(FocusRing::outset), 0) + 1,
                         control->geometry().center().y());
    return parent->grab().toImage().pixelColor(outside) == FocusRing::color();
}

} // namespace quillo::test
