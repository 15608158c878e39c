#include "GuiTest.h"

#include "gui/app/DesktopLinkOpener.h"
#include "gui/kit/ExternalUrlOpener.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/LMRPresentationContainer.h"

#include "core/platform/AlertPresenter.h"
#include "core/platform/LinkOpener.h"

#include <QApplication>
#include <QChildEvent>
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

void GuiTest::destroyWindow() {
    m_window.reset();
    m_window = std::make_unique<LMRWindow>();
}

bool PresentationLayerCount::eventFilter(QObject*, QEvent* event) {
    // Polished as it is shown, in its constructor: a layer is only ever made to be shown.
    if (event->type() == QEvent::ChildPolished &&
        qobject_cast<LMRPresentationContainer*>(static_cast<QChildEvent*>(event)->child()))
        ++made;
    return false;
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
    // The window as it shows, and as it would without the ring: a control whose own edge is
    // purple does not pass for a ringed one.
    const QImage picture = top->grab().toImage();
    QImage without = picture;
    for (QWidget* view : top->findChildren<QWidget*>(QStringLiteral("focusRing"))) {
        if (view->isVisible()) {
            view->hide();
            without = top->grab().toImage();
            view->show();
        }
    }
    // On each side, one pixel inside the edge lies within the ring's width, and the next one
    // inwards on its white edge: on a control of the ring's own colour, only that edge differs.
    const struct {
        QPoint ring;
        QPoint inwards;
    } sides[] = {{{ring.left() + 1, ring.center().y()}, {1, 0}},
                 {{ring.right() - 1, ring.center().y()}, {-1, 0}},
                 {{ring.center().x(), ring.top() + 1}, {0, 1}},
                 {{ring.center().x(), ring.bottom() - 1}, {0, -1}}};
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    const QColor purple = FocusRing::color();
    int shown = 0;
    for (const auto& side : sides) {
        const QPoint edge = side.ring + side.inwards;
        if (!picture.rect().contains(side.ring) || !picture.rect().contains(edge))
            continue;
        // Edges between pixels blend the ring with what lies beneath.
        const bool ringColour = distance(picture.pixelColor(side.ring), purple) < 60;
        const bool drawn =
            distance(picture.pixelColor(side.ring), without.pixelColor(side.ring)) >= 30 ||
            distance(picture.pixelColor(edge), without.pixelColor(edge)) >= 30;
        if (ringColour && drawn)
            ++shown;
    }
    return shown >= 2;
}

} // namespace quillo::test
