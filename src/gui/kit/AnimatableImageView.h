#pragma once

#include "gui/kit/AnimatableView.h"

#include <QImage>

namespace quillo {

// A picture that fades and scales (AnimatableView). It starts at the picture's natural size in
// points; a picture set later is drawn into the view's current size. A null picture leaves the
// view empty.
class AnimatableImageView : public AnimatableView {
    Q_OBJECT
public:
    explicit AnimatableImageView(const QImage& image = {}, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);

    // The picture's natural size.
    QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QImage m_image;
};

} // namespace quillo
