#pragma once

#include <QSizeF>

class QWidget;

namespace quillo {

// The shadow a view casts around itself (the platform's layer shadow): black at the given
// opacity, blurred by the radius and moved by the offset. It is drawn outside the view, over its
// neighbours; an opacity of 0 draws none.
class LayerShadow {
public:
    // The platform's default radius and offset.
    static constexpr double defaultRadius = 3;
    static constexpr QSizeF defaultOffset{0, -3};

    static void apply(QWidget* view, QSizeF offset, double opacity, double radius = defaultRadius);
    // Changes only the opacity of a shadow applied earlier.
    static void setOpacity(QWidget* view, double opacity);
    // The opacity shown now; 0 without a shadow.
    static double opacity(const QWidget* view);
};

} // namespace quillo
