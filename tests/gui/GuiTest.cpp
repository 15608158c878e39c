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

bool GuiTest::showsFocusRing(const QWidget* control) {
    QWidget* top = control->window();
    const FocusRing::Outline outline = FocusRing::shownOutlineOf(control);
    const QRect ring = outline.rect.translated(control->mapTo(top, QPoint())).toAlignedRect();
    const QImage picture = top->grab().toImage();
    // One pixel inside each edge lies within the ring's width.
    const QPoint samples[] = {{ring.left() + 1, ring.center().y()},
                              {ring.right() - 1, ring.center().y()},
                              {ring.center().x(), ring.top() + 1},
                              {ring.center().x(), ring.bottom() - 1}};
    const QColor purple = FocusRing::color();
    int sides = 0;
    for (const QPoint& sample : samples) {
        if (!picture.rect().contains(sample))
            continue;
        // Edges between pixels blend the ring with what lies beneath.
        const QColor seen = picture.pixelColor(sample);
        const int distance = std::abs(seen.red() - purple.red()) +
                             std::abs(seen.green() - purple.green()) +
                             std::abs(seen.blue() - purple.blue());
        if (distance < 60)
            ++sides;
    }
    return sides >= 2;
}

} // namespace quillo::test
