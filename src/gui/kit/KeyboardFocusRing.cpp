// Where the ring is drawn: one view over the focused control, following it.
#include "gui/kit/FocusRing.h"
#include "gui/kit/KeyboardFocus.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace quillo {

// The ring over the focused control: a sibling on top of it that lets every click through.
class KeyboardFocus::RingView : public QWidget {
public:
    explicit RingView(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // Places the ring over `outline` (in the parent's coordinates), within the parent.
    void place(const QRectF& outline, double radius) {
        const QRect bounds = outline.toAlignedRect() & parentWidget()->rect();
        m_outline = outline.translated(-bounds.topLeft());
        m_radius = radius;
        setGeometry(bounds);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FocusRing::paint(painter, m_outline, m_radius);
    }

private:
    QRectF m_outline;
    double m_radius = 0;
};

void KeyboardFocus::showRing(bool shown) {
    m_ringShown = shown && m_focused && !m_focused->isWindow();
    // Controls that mark their focus besides the ring (a row's background) look again.
    if (m_focused)
        m_focused->update();
    followRing();
}

void KeyboardFocus::followRing() {
    QWidget* control = m_focused;
    QWidget* host = control ? control->parentWidget() : nullptr;
    if (!m_ringShown || !host || !control->isVisible()) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    if (!m_ring)
        m_ring = new RingView(host);
    else if (m_ring->parentWidget() != host)
        m_ring->setParent(host);
    const FocusRing::Outline outline = FocusRing::shownOutlineOf(control);
    m_ring->place(outline.rect.translated(control->pos()), outline.radius);
    m_ring->show();
    m_ring->raise();
}

void KeyboardFocus::keepRingOnTop(const QObject* watched, const QEvent* event) {
    if (m_ring && m_ring->isVisible() && watched != m_ring &&
        (watched == m_ring->parent() ||
         (watched->parent() == m_ring->parent() && event->type() == QEvent::ZOrderChange)))
        m_ring->raise();
}

} // namespace quillo
