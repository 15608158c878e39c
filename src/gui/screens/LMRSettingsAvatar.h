#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

namespace quillo {

// The neutral person drawn above the learner's e-mail address in the settings: a head and
// shoulders in a ring, in thin medium-grey strokes, 79 by 59 points, nothing filled.
//
// In the frame F it is drawn into, the figure's square G is 55 by 55, 12 points in from F's left
// edge and against F's bottom, so the ring touches F's bottom, leaves 4 points above it and 12 at
// each side. Each part is a stroke of double width clipped to its own shape, so only the inner
// half shows: the ring (2.54 wide) on the circle inscribed in G; inside the ring, the shoulders
// (3 wide) on the rectangle at (11.85, 33.45) in G, 31.3 by 33, corners rounded by 12, cut off
// by the ring; the head (3 wide) on the circle inscribed in the 20-point square at (18, 10) in G.
class LMRSettingsAvatar : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 79;
    static constexpr int height = 59;

    explicit LMRSettingsAvatar(QWidget* parent = nullptr);

    static void drawAvatarWithFrame(QPainter& painter, const QRectF& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillo
