/*
 * Sets up a plain-text label inset 20 points on each side.
 */
#include "gui/kit/Label.h"

namespace quillo {

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(textInsets);
}

} // namespace quillo
