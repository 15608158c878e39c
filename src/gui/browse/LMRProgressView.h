#pragma once

#include "core/style/DeviceProfile.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace quillo {

// A course row's statistics: the time spent of the estimated time over a clock, the solved
// lessons of all lessons over a page, and under them a thin bar that fills in proportion. The
// texts are right-aligned at the icons and grow to the left.
//
// Object names for tests: "userTime", "tutorialTime", "userProgress", "tutorialTotal",
// "clockIcon", "bookIcon".
class LMRProgressView : public QWidget {
    Q_OBJECT
public:
    static constexpr int timeSpacing = 4;
    static constexpr int iconSpacing = 8;
    static constexpr int lineSpacing = 10;
    static constexpr int barHeight = 2;
    static constexpr int barAnimationMilliseconds = 250;
    static double statsFontSize(const DeviceProfile& profile = DeviceProfile::current());
    static double statsIconSize(const DeviceProfile& profile = DeviceProfile::current());
    static int intrinsicWidth(const DeviceProfile& profile = DeviceProfile::current());

    explicit LMRProgressView(QWidget* parent = nullptr);

    QLabel* tutorialTime() const { return m_tutorialTime; }
    QLabel* userTime() const { return m_userTime; }
    QLabel* tutorialTotal() const { return m_tutorialTotal; }
    QLabel* userProgress() const { return m_userProgress; }
    // The bar's fill, 0 to 1, as drawn now.
    double progress() const { return m_progress; }

    void setTotalTimeValue(double hours);
    void setUserTimeValue(double hours);
    void setUserProgressValue(qsizetype solved);
    void setTutorialTotalValue(qsizetype total);
    // Fills the bar with value of maximum (CourseProgress::fraction): at once, or, animated, after
    // the delay and sliding from what it shows; a view gone by then is left alone. A later fill
    // replaces a delayed one still waiting, so a refilled row never shows its old value again.
    void setProgresserValue(double value, double maximum, double delayInSeconds, bool animate);

    QSize intrinsicContentSize() const;
    QSize sizeHint() const override { return intrinsicContentSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent();
    void setProgress(double progress);
    void animateProgress();

    QLabel* m_tutorialTime;
    QLabel* m_userTime;
    QLabel* m_clockIcon;
    QLabel* m_bookIcon;
    QLabel* m_tutorialTotal;
    QLabel* m_userProgress;
    double m_progress = 0;
    double m_pendingProgress = 0;
    QTimer m_progressDelay;
    QPointer<QVariantAnimation> m_barAnimation;
};

} // namespace quillo
