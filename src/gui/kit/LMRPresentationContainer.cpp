#include "gui/kit/LMRPresentationContainer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quillo {

LMRPresentationContainer::LMRPresentationContainer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("presentationContainer"));
    // It holds the keys for what it shows, but is no stop for Tab.
    setFocusPolicy(Qt::ClickFocus);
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
    if (m_content != view) {
        if (m_content)
            disconnect(m_content, nullptr, this, nullptr);
        connect(view, &QObject::destroyed, this, &QObject::deleteLater);
    }
    m_content = view;
    m_margins = margins;
    m_size.reset();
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

bool LMRPresentationContainer::eventFilter(QObject* watched, QEvent* event) {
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
}

void LMRPresentationContainer::follow() {
    setGeometry(parentWidget()->rect());
    if (!m_content)
        return;
    QRect frame = rect().marginsRemoved(m_margins);
    if (m_size) {
        const QPoint centre = frame.center();
        frame.setSize(m_size->boundedTo(frame.size()));
        frame.moveCenter(centre);
    }
    m_content->setGeometry(frame);
}

} // namespace quillo
