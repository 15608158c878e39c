#pragma once

#include <QPointer>
#include <QWidget>

namespace quillo {

// Remembers where the focus is and gives it back: around a presentation, a banner or a pushed
// screen. The widget gets it back with its ring if it showed it; when it can no longer take the
// focus, the fallback gets it, ringed only if it is a stop and the widget was ringed.
class FocusReturn {
public:
    // The window's focus widget now.
    void remember(const QWidget* window);
    // Returns where the focus went, or none when there was nowhere to give it.
    QWidget* giveBack(QWidget* fallback = nullptr);
    QWidget* widget() const { return m_widget; }
    bool hadRing() const { return m_ring; }

private:
    QPointer<QWidget> m_widget;
    bool m_ring = false;
};

} // namespace quillo
