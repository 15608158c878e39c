#pragma once

#include "core/style/Color.h"

#include <QColor>

namespace quillo {

// The widget side of the application's colours: core colour values as Qt colours and back.
class Colors {
public:
    static QColor qcolor(const Color& color);
    // A Qt colour as a core value (red, green, blue and alpha), for styled text attributes.
    static Color color(const QColor& color);
};

} // namespace quillo
