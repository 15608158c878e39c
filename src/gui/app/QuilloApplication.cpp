#include "gui/app/QuilloApplication.h"

#include "core/app/Application.h"
#include "core/catalogue/ProgressService.h"
#include "core/style/DeviceProfile.h"
#include "gui/app/WindowFit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

namespace quillo {

QuilloApplication::QuilloApplication()
    : m_shell(std::make_shared<WindowShell>(&m_window)),
      m_delegate(std::make_shared<AppDelegate>(m_shell)) {
    m_window.setWindowTitle(QStringLiteral("Quillo"));
    // A device larger than the screen gets a window that fits it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_window.setStartSize(
        WindowFit::fittedSize(DeviceProfile::current().screenSize,
                              screen ? QSizeF(screen->availableGeometry().size()) : QSizeF())
            .toSize());
    // Ctrl+Q and the window's close button (the last window closing) both end the event loop,
    // and the application quits on its way out. Named outright: some platform themes bind no key
    // to the standard Quit.
    auto* quitShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &m_window);
    quitShortcut->setObjectName(QStringLiteral("quitShortcut"));
    QObject::connect(quitShortcut, &QShortcut::activated, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_window,
                     [this] { quit(); });
    Application::setDelegate(m_delegate);
    AlertPresenter::setApplicationPresenter(m_shell);
}

QuilloApplication::~QuilloApplication() {
    quit();
}

void QuilloApplication::launch(const AppDelegate::LaunchOptions& options, const QList<QUrl>& urls) {
    m_delegate->didFinishLaunchingWithOptions(options);
    for (const QUrl& url : urls)
        m_delegate->openURL(url);
    m_lifecycle = std::make_unique<WindowLifecycle>(
        &m_window, [this](LifecycleTracker::Step next) { step(next); });
}

void QuilloApplication::open(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
        m_delegate->openURL(url);
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

void QuilloApplication::quit() {
    // Before anything else: what the screens present goes while they are whole, and a transition
    // under way finishes nothing of theirs during the wait below.
    m_window.closeDown();
    if (!m_lifecycle || std::exchange(m_quit, true))
        return;
    m_lifecycle->leave();
    // The event loop has ended, and the requests would end with the process.
    ProgressService::shared().waitForSyncInFlight(syncLimitAtQuit);
    m_delegate->applicationWillTerminate();
}

void QuilloApplication::step(LifecycleTracker::Step next) {
    switch (next) {
    case LifecycleTracker::Step::willResignActive:
        m_delegate->applicationWillResignActive();
        break;
    case LifecycleTracker::Step::didEnterBackground:
        m_shell->setInFront(false);
        m_delegate->applicationDidEnterBackground();
        break;
    case LifecycleTracker::Step::willEnterForeground:
        m_shell->setInFront(true);
        m_delegate->applicationWillEnterForeground();
        break;
    case LifecycleTracker::Step::didBecomeActive:
        m_delegate->applicationDidBecomeActive();
        break;
    }
}

} // namespace quillo
