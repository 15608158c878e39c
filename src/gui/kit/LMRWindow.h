#pragma once

#include "core/style/DeviceProfile.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace quillo {

class LMRViewController;

// The application's top-level window, sized like the device it stands for and holding the root
// controller. Its minimum size is the smallest every screen of the look lays out in
// (UIConstants::minimumWindowSize), or its start size where that is smaller; no screen in it
// changes the window's size or minimum. When the window is resized, the current device profile
// follows its size (the idiom stays: a phone window made wide is a wide phone; the orientation
// changes only when the root controller agrees to turn) before any screen in it is resized, and
// every loaded controller in the window hears of the change through deviceProfileDidChange(), so
// that screens relayout with the new metrics. Its keyboard is KeyboardFocus's.
class LMRWindow : public QWidget {
    Q_OBJECT
public:
    // Sized from the current device profile.
    explicit LMRWindow(QWidget* parent = nullptr);
    // Closes down first.
    ~LMRWindow() override;

    // The window closes (the application quits, or the window goes): every presentation in it is
    // taken down while every screen is still whole, and nothing is presented in it any more
    // (LMRViewController::takeDownPresentations).
    void closeDown();
    bool isClosingDown() const { return m_closingDown; }

    // Gives the window the size it starts with, and the minimum that follows from it and the
    // current look.
    void setStartSize(QSize size);

    LMRViewController* rootViewController() const;
    // Takes ownership; a previous root is deleted, once what it presents is taken down.
    void setRootViewController(LMRViewController* controller);
    // Runs the action now if the window has painted its first frame, else right after that frame,
    // unless the context is gone by then: what comes over the start (the onboarding, an alert)
    // comes over the screen the learner already sees.
    void whenPainted(QObject* context, std::function<void()> action);
    bool isPainted() const { return m_painted; }

Q_SIGNALS:
    void deviceProfileChanged(const DeviceProfile& previous);
    void firstFramePainted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Focus that has to go on (its widget hidden) goes where the keyboard's owner says.
    bool focusNextPrevChild(bool next) override;

private:
    class RootLayout;

    // The device profile becomes the one of a window of this size.
    void followSize(QSize size);

    QPointer<LMRViewController> m_root;
    bool m_painted = false;
    bool m_closingDown = false;
};

} // namespace quillo
