#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace quillo {

// Shows a bundle image centred at its own size, or scaled down with its proportions kept when
// the view is smaller; never scaled up. A vector image is drawn anew at the size shown.
class AspectFitImageView : public QWidget {
    Q_OBJECT
public:
    explicit AspectFitImageView(QWidget* parent = nullptr);

    QString imageName() const { return m_imageName; }
    // An unknown name leaves the view empty.
    void setImageName(const QString& name);
    // The image's own size in points.
    QSizeF imageSize() const { return m_imageSize; }
    // Where the image is drawn now, in the view's coordinates; empty without an image.
    QRectF imageRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imageName;
    QSizeF m_imageSize;
    QImage m_drawn;
    QSizeF m_drawnSize;
};

} // namespace quillo
