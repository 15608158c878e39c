#pragma once

#include "gui/kit/FocusRing.h"
#include "gui/kit/PlainButton.h"

#include <QImage>

namespace quillo {

// A button that is only a picture: the bundle image drawn at its own size in the middle of the
// button, dimmed while pressed (PlainButton). Its action belongs on clicked() (released inside the
// button). Tab alone focuses it; its focus ring lies inside its edges.
class ImageButton : public PlainButton, public FocusRing::Shape {
    Q_OBJECT
public:
    static constexpr double focusRingRadius = 4;

    explicit ImageButton(const QString& imageName, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    QSize sizeHint() const override;
    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    // The image's size in points.
    QSizeF imageSize() const;

    QImage m_image;
};

} // namespace quillo
