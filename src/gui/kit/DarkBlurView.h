#pragma once

#include <QImage>
#include <QWidget>

namespace quillo {

// The dark blur a presented screen lies on: a blurred and darkened picture of what its window
// shows beneath the presentation layer that holds it. The picture is taken as the blur is first
// drawn, and taken again when the blur's size has changed since: the screens beneath lay out anew
// for a resized window, and the old picture stretched would warp them. Not in a layer, it only
// darkens what lies under it. A click on the blur itself reports tapped().
class DarkBlurView : public QWidget {
    Q_OBJECT
public:
    // How much the picture is shrunk before it is stretched back: the blur's reach in points.
    static constexpr int blurReach = 12;
    static constexpr double darkening = 0.6;

    explicit DarkBlurView(QWidget* parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void takePicture();

    QImage m_backdrop;
    // The size the picture was taken at; none before it is taken.
    QSize m_picturedSize;
};

} // namespace quillo
