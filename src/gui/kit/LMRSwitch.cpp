/*
 * Draws a sliding on/off switch and moves its knob, whose position m_position runs from 0 to 1 and
 * is the only thing painting reads. The knob moves by a self-deleting QVariantAnimation in
 * slideTo(), or directly under a drag in mouseMoveEvent(). Programmatic changes arrive through
 * setChecked() and checkStateSet(), which read the m_animated flag that setOn() sets for the
 * duration of its call; clicks and Space arrive through nextCheckState() and always animate. A
 * left press records its x and the knob position, a move past the threshold turns the press into a
 * drag, and the release sets the state from where the knob stands.
 */
#include "gui/kit/LMRSwitch.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Appearance.h"
#include "gui/kit/Colors.h"

#include "core/style/Color.h"
#include "core/style/TimingFunction.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

namespace quillo {

namespace {
QColor mixed(const QColor& from, const QColor& to, double amount) {
    const auto channel = [amount](float a, float b) { return a + (b - a) * float(amount); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()));
}
} // namespace

LMRSwitch::LMRSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Fixed at 51 by 31, so the knob geometry computed in paintEvent always fits the widget.
    setFixedSize(sizeHint());
}

QSize LMRSwitch::sizeHint() const {
    return {trackWidth, trackHeight};
}

void LMRSwitch::setOn(bool on, bool animated) {
    // Any slide that setChecked() starts through checkStateSet() reads this flag during the call.
    // Restoring true afterwards makes later changes animate by default.
    m_animated = animated;
    setChecked(on);
    m_animated = true;
}

void LMRSwitch::checkStateSet() {
    slideTo(isChecked() ? 1 : 0, m_animated);
}

void LMRSwitch::nextCheckState() {
    QAbstractButton::nextCheckState();
    // Base toggling may already have slid through checkStateSet(). This call restarts the slide,
    // animated, from wherever the knob is.
    slideTo(isChecked() ? 1 : 0, true);
}

bool LMRSwitch::isSliding() const {
    // The QPointer clears when the stopped animation deletes itself, so a non-null pointer means a
    // slide is running.
    return !m_slide.isNull();
}

double LMRSwitch::travel() const {
    // With 51 and 31 the knob travels 20 pixels between its ends.
    return trackWidth - trackHeight;
}

void LMRSwitch::slideTo(double position, bool animated) {
    // Stopping also deletes the old slide, and the new one starts from wherever it left
    // m_position.
    if (m_slide)
        m_slide->stop();
    // A hidden switch jumps to its end; there is nothing to show moving.
    if (!animated || !isVisible()) {
        setKnobPosition(position);
        return;
    }
    auto* slide = new QVariantAnimation(this);
    slide->setStartValue(m_position);
    slide->setEndValue(position);
    slide->setDuration(AnimationDurations::fromMilliseconds(slideMilliseconds));
    slide->setEasingCurve(TimingFunction::easeInEaseOut());
    connect(slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setKnobPosition(value.toDouble()); });
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void LMRSwitch::setKnobPosition(double position) {
    // The clamp keeps drags past either end, and any overshoot from the animation, inside the
    // track.
    m_position = std::clamp(position, 0.0, 1.0);
    update();
}

void LMRSwitch::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    // Only left presses that made the button down are tracked as possible drags.
    if (event->button() != Qt::LeftButton || !isDown())
        return;
    m_pressX = int(event->position().x());
    m_positionAtPress = m_position;
    m_dragging = false;
}

void LMRSwitch::mouseMoveEvent(QMouseEvent* event) {
    // With no press being tracked, the move gets the default button handling.
    if (!m_pressX) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    const int moved = int(event->position().x()) - *m_pressX;
    // Below 4 pixels the press can still be a click. Once dragging, every move applies.
    if (!m_dragging && std::abs(moved) < dragThreshold)
        return;
    m_dragging = true;
    if (m_slide)
        m_slide->stop();
    // For example, pressed at 0 and moved 10 pixels right: 0 + 10 / 20 = 0.5.
    setKnobPosition(m_positionAtPress + moved / travel());
}

void LMRSwitch::mouseReleaseEvent(QMouseEvent* event) {
    const bool dragged = std::exchange(m_dragging, false);
    m_pressX.reset();
    if (!dragged) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    // Not a click: the knob's place decides.
    setDown(false);
    QAbstractButton::mouseReleaseEvent(event);
    // Exactly halfway counts as on.
    const bool on = m_position >= 0.5;
    if (on == isChecked()) {
        // The drag ended on the same side: the knob slides back to its end and nothing is
        // reported.
        slideTo(on ? 1 : 0, true);
        return;
    }
    setChecked(on);
    // Emitted by hand because the base release did not click.
    Q_EMIT clicked(on);
}

FocusRing::Outline LMRSwitch::focusRingOutline() const {
    // A radius of half the height gives a pill-shaped ring.
    return FocusRing::around(this, height() / 2.0);
}

void LMRSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const ApplicationAppearance& look = Appearance::current();
    const QRectF track(rect());
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    // The track colour follows the knob, so it blends from grey to the tint during a drag.
    painter.setBrush(mixed(Colors::qcolor(Color::veryLightGray()),
                           Colors::qcolor(look.switchOnTintColor), m_position));
    painter.drawRoundedRect(track, radius, radius);

    const double diameter = track.height() - 2 * knobInset;
    // The knob's left edge runs from 2 to 2 + 20 = 22. With a diameter of 31 − 4 = 27 it stops at
    // 49, 2 pixels short of the 51-pixel width.
    const QRectF knob(knobInset + m_position * travel(), knobInset, diameter, diameter);
    QColor shadow = Qt::black;
    // The shadow is the knob shifted 1 pixel down, and it darkens while the switch is pressed or
    // dragged.
    shadow.setAlphaF(isDown() || m_dragging ? 0.25f : 0.15f);
    painter.setBrush(shadow);
    painter.drawEllipse(knob.translated(0, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}

} // namespace quillo
