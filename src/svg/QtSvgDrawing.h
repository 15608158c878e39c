#pragma once

#include "kit/SvgDrawing.h"

#include <QObject>

namespace quillo {

// The SVG plugin: pictures drawn by QtSvg. It links nothing of the application.
class QtSvgDrawing final : public QObject, public SvgDrawing {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilloSvgDrawing_iid)
    Q_INTERFACES(quillo::SvgDrawing)
public:
    QImage draw(const QByteArray& svg, std::optional<QSizeF> size, qreal ratio) override;
};

} // namespace quillo
