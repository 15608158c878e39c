/*
 * A fixed-size button painted by hand as a rounded rectangle in the application colour. Its size
 * and corner radius come from the device profile, and the fill fades to 0.2 opacity while the
 * button is down.
 */
#include "gui/player/RunButton.h"

#include "gui/kit/Colors.h"

#include "core/style/Device.h"

#include <QPainter>

namespace quillo {

RunButton::RunButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    addButtonConstraints();
}

double RunButton::getCornerRadius(const DeviceProfile& p) {
    // An iPad profile gets 3-point corners; every other profile gets 2.
    return Device::iPad(p) ? 3 : 2;
}

QSizeF RunButton::buttonSize(const DeviceProfile& p) {
    return Device::iPad(p) ? QSizeF(100, 54) : QSizeF(78, 32);
}

void RunButton::addButtonConstraints() {
    // The size is read from the current profile at the time of the call; the constructor calls it
    // once.
    setFixedSize(buttonSize().toSize());
}

QColor RunButton::fillColor() const {
    QColor color = Colors::qcolor(Color::appColor());
    // The colour stays the same and only its alpha changes: 0.2 while down, otherwise fully
    // opaque.
    color.setAlphaF(isDown() ? highlightedOpacity : 1);
    return color;
}

QSize RunButton::sizeHint() const {
    return buttonSize().toSize();
}

// QAbstractButton repaints whenever the press begins, moves in or out, ends or is cancelled.
void RunButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    const double radius = getCornerRadius();
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace quillo
