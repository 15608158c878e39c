#include "gui/kit/LMRWindow.h"

#include "gui/kit/FirstFrameWatch.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRViewController.h"

#include "gui/kit/WindowDeviceProfile.h"

#include "core/constants/UIConstants.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace quillo {

// Qt lays a window's children out before the window hears of its new size: the profile follows
// the size here first, so that every screen lays out for the size it is given.
class LMRWindow::RootLayout final : public QVBoxLayout {
public:
    explicit RootLayout(LMRWindow* window) : QVBoxLayout(window), m_window(window) {
        setContentsMargins(0, 0, 0, 0);
    }
    void setGeometry(const QRect& rect) override {
        m_window->followSize(rect.size());
        QVBoxLayout::setGeometry(rect);
    }

private:
    LMRWindow* m_window;
};

LMRWindow::LMRWindow(QWidget* parent) : QWidget(parent) {
    KeyboardFocus::install();
    // Until the learner chooses, the keys go to the window and the first Tab to the first stop:
    // the window's own first choice of a widget would show as the first step already taken.
    setFocus(Qt::OtherFocusReason);
    new RootLayout(this);
    setStartSize(DeviceProfile::current().screenSize.toSize());
    FirstFrameWatch::start(this, [this] {
        m_painted = true;
        Q_EMIT firstFramePainted();
    });
}

LMRWindow::~LMRWindow() {
    closeDown();
}

void LMRWindow::closeDown() {
    m_closingDown = true;
    if (m_root)
        m_root->takeDownPresentations();
}

LMRViewController* LMRWindow::rootViewController() const {
    return m_root;
}

void LMRWindow::setRootViewController(LMRViewController* controller) {
    if (controller == m_root)
        return;
    if (m_root)
        m_root->takeDownPresentations();
    delete m_root.data();
    m_root = controller;
    if (controller) {
        controller->loadViewIfNeeded();
        layout()->addWidget(controller);
        controller->show();
    }
}

void LMRWindow::whenPainted(QObject* context, std::function<void()> action) {
    if (m_painted)
        action();
    else
        connect(this, &LMRWindow::firstFramePainted, context, std::move(action),
                Qt::SingleShotConnection);
}

void LMRWindow::setStartSize(QSize size) {
    // An explicit minimum is also what keeps the screens' own minimums off the window.
    setMinimumSize(UIConstants::minimumWindowSize().toSize().boundedTo(size));
    resize(size);
}

void LMRWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followSize(event->size());
}

void LMRWindow::followSize(QSize windowSize) {
    const DeviceProfile previous = DeviceProfile::current();
    const QSizeF size(windowSize);
    const bool rotates = !m_root || m_root->shouldAutorotateToInterfaceOrientation(
                                        WindowDeviceProfile::orientationFor(size));
    const DeviceProfile profile = WindowDeviceProfile::forWindowSize(previous, size, rotates);
    if (profile == previous)
        return;
    DeviceProfile::setCurrent(profile);
    const auto controllers = findChildren<LMRViewController*>();
    for (LMRViewController* controller : controllers) {
        if (controller->isViewLoaded())
            controller->deviceProfileDidChange(previous);
    }
    Q_EMIT deviceProfileChanged(previous);
}

bool LMRWindow::focusNextPrevChild(bool next) {
    return KeyboardFocus::instance()->moveFocus(this, next, false);
}

} // namespace quillo
