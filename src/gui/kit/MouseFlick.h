#pragma once

#include <Qt>

class QWidget;

namespace quillo {

// Dragging with the left mouse button moves a scrolling widget through its QScroller
// (QScroller::scroller(target)), as QScroller::grabGesture(target, LeftMouseButtonGesture) would,
// for as long as this lives: a press, its moves and its release on the target or on anything
// inside it go to the scroller, which decides by its properties whether they drag, and while it
// drags or glides the mouse's presses, moves, releases, double clicks and wheel turns are its own.
//
// A press that may start a drag (the scroller is then Pressed) is held back from the widget under
// it: that widget gets it at the release, or once it has been held for the scroller's
// MousePressEventDelay, as it was pressed, and with the focus a click gives. A drag that starts
// first takes it; one that starts after it was handed on ends it with a release far away, so that
// a button under it is not clicked. Views inside one another each follow the mouse, with one
// press held for all of them.
//
// The scroller's own gesture hands its held press on with a copy of the event whose position Qt
// 6.4 overwrites with later events' positions in device pixels, so that on a scaled desktop
// (QT_SCALE_FACTOR) a click misses what is under the pointer. Here the press is kept as values.
class MouseFlick {
public:
    explicit MouseFlick(QWidget* target);
    ~MouseFlick();
    MouseFlick(const MouseFlick&) = delete;
    MouseFlick& operator=(const MouseFlick&) = delete;

private:
    QWidget* m_target;
    Qt::GestureType m_gesture;
};

} // namespace quillo
