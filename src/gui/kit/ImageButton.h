#pragma once

#include "gui/kit/FocusRing.h"

#include <QAbstractButton>
#include <QImage>

namespace quillo {

// A button that is only a picture: the bundle image drawn at its own size in the middle of the
// button, dimmed while pressed. Its action belongs on clicked() (released inside the button).
// Tab alone focuses it; its focus ring lies inside its edges.
class ImageButton : public QAbstractButton, public FocusRing::Shape {
    Q_OBJECT
public:
    static constexpr double pressedOpacity = 0.4;
    static constexpr double focusRingRadius = 4;

    explicit ImageButton(const QString& imageName, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    QSize sizeHint() const override;
    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The image's size in points.
    QSizeF imageSize() const;

    QImage m_image;
};

} // namespace quillo
