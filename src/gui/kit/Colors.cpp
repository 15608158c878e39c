/*
 * Converts between the core Color and QColor one component at a time as floating values, so alpha
 * carries over in both directions.
 */
#include "gui/kit/Colors.h"

namespace quillo {

QColor Colors::qcolor(const Color& color) {
    return QColor::fromRgbF(float(color.red()), float(color.green()), float(color.blue()),
                            float(color.alpha()));
}

Color Colors::color(const QColor& color) {
    return Color::rgb(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

} // namespace quillo
