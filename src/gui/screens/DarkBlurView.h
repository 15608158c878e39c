#pragma once

#include <QImage>
#include <QWidget>

namespace quillo {

// The dark blur a modal screen lies on: a blurred and darkened picture of what the window showed
// just before the screen came, stretched over the view. Without a picture it only darkens what
// lies under it. A click on the blur itself reports tapped().
class DarkBlurView : public QWidget {
    Q_OBJECT
public:
    // How much the picture is shrunk before it is stretched back: the blur's reach in points.
    static constexpr int blurReach = 12;
    static constexpr double darkening = 0.6;

    explicit DarkBlurView(QWidget* parent = nullptr);

    // Takes the picture of what the widget shows now, with everything inside it.
    void captureBackdrop(QWidget* behind);

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_backdrop;
};

} // namespace quillo
