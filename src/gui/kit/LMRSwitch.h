#pragma once

#include "gui/kit/FocusRing.h"

#include <QAbstractButton>
#include <QPointer>

#include <optional>

class QVariantAnimation;

namespace quillo {

// An on/off switch in the application's colours: a rounded track, the accent colour when on and
// light grey when off, with a white knob that slides to the end it stands for. It is a checkable
// button: a click, Space or a drag of the knob changes it, the knob sliding to its end, and
// clicked(bool) then reports the learner's change (a drag that ends where it began changes
// nothing and reports nothing). setOn() changes it without reporting, animated or not. Its focus
// ring follows the rounded track.
class LMRSwitch : public QAbstractButton, public FocusRing::Shape {
    Q_OBJECT
public:
    static constexpr int trackWidth = 51;
    static constexpr int trackHeight = 31;
    static constexpr int knobInset = 2;
    static constexpr int slideMilliseconds = 250;
    // How far a press must move sideways before it drags the knob.
    static constexpr int dragThreshold = 4;

    explicit LMRSwitch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated);
    // Where the knob is: 0 at the off end, 1 at the on end.
    double knobPosition() const { return m_position; }
    bool isSliding() const;

    QSize sizeHint() const override;
    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Programmatic changes come through checkStateSet(), the learner's clicks through
    // nextCheckState().
    void checkStateSet() override;
    void nextCheckState() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double travel() const;
    void slideTo(double position, bool animated);
    void setKnobPosition(double position);

    double m_position = 0;
    bool m_animated = true;
    QPointer<QVariantAnimation> m_slide;
    std::optional<int> m_pressX;
    double m_positionAtPress = 0;
    bool m_dragging = false;
};

} // namespace quillo
