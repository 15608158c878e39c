#pragma once

#include "gui/kit/WeakDelegate.h"

#include <QWidget>

namespace quillo {

class LMRButton;

// The lesson screen, told of a press of the solve button.
class SolveButtonViewDelegate {
public:
    virtual ~SolveButtonViewDelegate() = default;
    virtual void buttonPressed() = 0;
};

// The bar at the bottom of the lesson screen with its one full-width button, titled once at
// creation ("Solve" or "Continue"): purple when enabled, grey when disabled, the title white in
// both. The bar is 16 + 52 + 16 points high; the button is the content width wide and centred.
// The screen drives the bar's shadow, cast upwards over the column. A release on the enabled
// button, or Space or Return while it has the focus (shown by a ring around it), sends
// buttonPressed() to the delegate; without one it is dropped.
//
// Object name for tests: "solveButton".
class SolveButtonView : public QWidget {
    Q_OBJECT
public:
    static constexpr int verticalMargin = 16;
    static constexpr int horizontalMargin = 8;

    explicit SolveButtonView(const QString& title, QWidget* parent = nullptr);

    SolveButtonViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SolveButtonViewDelegate* delegate) { m_delegate.set(delegate); }
    LMRButton* button() const { return m_button; }
    void enableButton(bool enabled);
    // 0 for none; the lesson screen shows 0.15 while content lies below the bar.
    void setShadowOpacity(double opacity);
    double shadowOpacity() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WeakDelegate<SolveButtonViewDelegate> m_delegate;
    LMRButton* m_button;
};

} // namespace quillo
