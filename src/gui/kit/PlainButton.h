#pragma once

#include <QAbstractButton>

class QPainter;

namespace quillo {

// A button that is only what it shows (a picture, a title, or a picture over its title), in the
// design's look whatever the desktop's style: no frame or background of its own, the same under
// the pointer as at rest, and all of it drawn at pressedOpacity while pressed. Subclasses draw
// what they show in paintContent().
class PlainButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double pressedOpacity = 0.4;

    explicit PlainButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) final;
    virtual void paintContent(QPainter& painter) = 0;
};

} // namespace quillo
