/*
 * A full-window layer that holds one content view and keeps its placement current. It watches its
 * window and, on each resize, calls follow, which sizes the layer to the window and lays out the
 * content in one of three ways: inset by margins, centred at a fixed size, or next to an anchor
 * from PopoverPlacement. Each placeContentView call clears the size and anchor, so the other
 * overloads set theirs after the base call. Presses beside the content are reported by a signal,
 * and the layer deletes itself when its content is destroyed.
 */
#include "gui/kit/LMRPresentationContainer.h"

#include "core/style/PopoverPlacement.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quillo {

LMRPresentationContainer::LMRPresentationContainer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("presentationContainer"));
    // It holds the keys for what it shows, but is no stop for Tab.
    setFocusPolicy(Qt::ClickFocus);
    // The window is both parent and watched object, so follow can match its size on each resize.
    window->installEventFilter(this);
    follow();
    show();
    raise();
    // Keys no longer reach a field under the layer.
    setFocus();
}

void LMRPresentationContainer::setBackgroundColor(const QColor& color) {
    m_backgroundColor = color;
    update();
}

void LMRPresentationContainer::placeContentView(QWidget* view, const QMargins& margins) {
    // A replaced view's connections to this layer are cut, so its destruction no longer deletes
    // the layer.
    if (m_content != view) {
        if (m_content)
            disconnect(m_content, nullptr, this, nullptr);
        connect(view, &QObject::destroyed, this, &QObject::deleteLater);
    }
    m_content = view;
    m_margins = margins;
    m_size.reset();
    m_anchor.reset();
    // Reparenting hides a widget, so a view already here keeps its parent and visibility.
    if (view->parentWidget() != this)
        view->setParent(this);
    follow();
}

void LMRPresentationContainer::placeContentView(QWidget* view, QSize size) {
    placeContentView(view);
    m_size = size;
    follow();
}

void LMRPresentationContainer::placeContentViewNextTo(QWidget* view, QWidget* sourceView,
                                                      const QRectF& sourceRect) {
    placeContentView(view);
    m_sourceView = sourceView;
    m_sourceRect = sourceRect;
    // An empty rectangle only switches on anchor mode; follow replaces it with the source
    // rectangle mapped into this layer.
    m_anchor = QRectF();
    follow();
}

bool LMRPresentationContainer::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the window handle its own events as usual.
    if (watched == parent() && event->type() == QEvent::Resize)
        follow();
    return false;
}

void LMRPresentationContainer::paintEvent(QPaintEvent*) {
    if (m_backgroundColor.alpha() == 0)
        return;
    QPainter(this).fillRect(rect(), m_backgroundColor);
}

void LMRPresentationContainer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (m_content && !m_content->geometry().contains(event->position().toPoint()))
        Q_EMIT pressedOutsideContent();
}

void LMRPresentationContainer::follow() {
    setGeometry(parentWidget()->rect());
    if (!m_content)
        return;
    if (m_anchor) {
        // The source lies beneath this layer, in the same window.
        if (m_sourceView)
            m_anchor =
                QRectF(mapFrom(window(), m_sourceView->mapTo(window(), m_sourceRect.topLeft())),
                       m_sourceRect.size());
        // A negative size hint is clamped to zero before placement.
        const QSize preferred = m_content->sizeHint().expandedTo(QSize(0, 0));
        m_content->setGeometry(
            PopoverPlacement::frame(QRectF(rect()), *m_anchor, QSizeF(preferred)).toRect());
        return;
    }
    QRect frame = rect().marginsRemoved(m_margins);
    // A 360 by 260 frame with a size of 500 by 200 gives the view 360 by 200, centred where the
    // frame was.
    if (m_size) {
        const QPoint centre = frame.center();
        frame.setSize(m_size->boundedTo(frame.size()));
        frame.moveCenter(centre);
    }
    m_content->setGeometry(frame);
}

} // namespace quillo
