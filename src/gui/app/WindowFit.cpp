#include "gui/app/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace quillo {

std::optional<double> WindowFit::scaleToFit(QSizeF window, QSizeF available) {
    const QSizeF room = available - frameAllowance;
    if (window.isEmpty() || room.isEmpty())
        return std::nullopt;
    const double scale = std::min(room.width() / window.width(), room.height() / window.height());
    if (scale >= 1)
        return std::nullopt;
    return std::max(minimumScale, std::floor(scale * 100) / 100);
}

QSizeF WindowFit::fittedSize(QSizeF window, QSizeF available) {
    const std::optional<double> scale = scaleToFit(window, available);
    return scale ? window * *scale : window;
}

} // namespace quillo
