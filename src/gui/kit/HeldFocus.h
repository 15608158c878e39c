#pragma once

#include <QPointer>
#include <QWidget>

namespace quillo {

// Keeps the keyboard focus through a rebuild of the views that hold it. Hiding the focused
// widget would hand the focus on as Tab does, to whatever comes next; held by a widget that
// stays instead, it goes, once the rebuild is over, to the view that took the old one's place,
// with the ring it had.
class HeldFocus {
public:
    // When the focus is in `view` (or on it), moves it to `holder` until handTo(); whether it
    // did.
    bool hold(const QWidget* view, QWidget* holder);
    bool isHeld() const { return m_holder; }
    // Ends the hold: when the holder still has the focus, `successor` gets it (with the ring if
    // the held focus had it), provided it takes the focus; else the holder keeps it.
    void handTo(QWidget* successor);

private:
    QPointer<QWidget> m_holder;
    bool m_ring = false;
};

} // namespace quillo
