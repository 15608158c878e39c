#pragma once

#include <QColor>
#include <QRectF>

class QLabel;
class QPainter;

namespace quillo {

// The look a goal tile and the task button share: a square picture with rounded corners and a
// thick border at the top, centred across, and the title under it, as wide as the square.
class OnboardingTileSquare {
public:
    // Places the picture and the title in a view `width` wide; answers the square.
    static QRectF layout(QLabel* image, QLabel* title, double side, double width);
    // The square's fill and border (an invalid colour draws none). The border lies inside the
    // square, as a layer's border does.
    static void paint(QPainter& painter, const QRectF& square, const QColor& background,
                      const QColor& border);
};

} // namespace quillo
