#include "gui/kit/TappableCell.h"

namespace quillo {

TappableCell::TappableCell(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Lists and layouts give cells their size; a button's own policy would fix the height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Filled and lettered as the view it replaces, not in a push button's colours.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

FocusRing::Outline TappableCell::focusRingOutline() const {
    return FocusRing::inside(this);
}

void TappableCell::paintEvent(QPaintEvent*) {}

} // namespace quillo
