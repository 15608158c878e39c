#pragma once

#include <QPixmap>
#include <QWidget>

namespace quillo {

// A picture of a view, moved, scaled and faded by transitions in place of the view itself. The
// properties are animatable (QPropertyAnimation): `opacity` (0..1), `scale` (around the centre)
// and `center` (in the parent's coordinates). It lets every input pass through.
class LMRSnapshotView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double scale READ scale WRITE setScale)
    Q_PROPERTY(QPointF center READ center WRITE setCenter)
public:
    // A picture of the view laid out at `size` (whether or not it is shown), the size of the
    // snapshot view, placed over `parent`'s top-left corner and shown.
    static LMRSnapshotView* snapshot(QWidget* view, QSize size, QWidget* parent);

    LMRSnapshotView(const QPixmap& picture, QWidget* parent);

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    double scale() const { return m_scale; }
    void setScale(double scale);
    QPointF center() const;
    void setCenter(QPointF center);
    // Rounds the picture's corners (antialiased); 0 draws it square.
    void setCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    double m_opacity = 1;
    double m_scale = 1;
    double m_cornerRadius = 0;
};

} // namespace quillo
