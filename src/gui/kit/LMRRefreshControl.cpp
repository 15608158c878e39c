/*
 * Watches a collection view and its viewport to turn several gestures into one reload signal.
 * Scroll events carrying the scroller's overshoot count as a drag pull, wheel events add up to a
 * wheel pull, resizes of the view re-place the indicator, and two shortcuts pull directly. Every
 * pull goes through pulled, which ignores it while refreshing and otherwise shows the turning
 * indicator and emits valueChanged; endRefreshing hides it. The control is transparent to the
 * mouse, so the list beneath it stays usable.
 */
#include "gui/kit/LMRRefreshControl.h"

#include "gui/kit/Colors.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/TurningArc.h"

#include <QKeySequence>
#include <QPainter>
#include <QScrollEvent>
#include <QScroller>
#include <QScrollerProperties>
#include <QShortcut>
#include <QWheelEvent>

namespace quillo {

LMRRefreshControl::LMRRefreshControl(LMRCollectionView* collectionView)
    : QWidget(collectionView), m_collectionView(collectionView),
      m_scroller(QScroller::scroller(collectionView->viewport())),
      m_turn(new TurningArc(
          turnMilliseconds, [this] { update(); }, this)) {
    setObjectName(QStringLiteral("refreshControl"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();

    // Only the vertical overshoot policy changes; the scroller's other properties are kept.
    QScrollerProperties properties = m_scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    m_scroller->setScrollerProperties(properties);
    // One pull a drag, however long it stays past the top.
    connect(m_scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
        if (state == QScroller::Pressed)
            m_pulledInDrag = false;
    });
    collectionView->viewport()->installEventFilter(this);
    collectionView->installEventFilter(this);

    // Both shortcuts go through pulled, so they do nothing while refreshing.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)})
        connect(new QShortcut(keys, collectionView), &QShortcut::activated, this,
                &LMRRefreshControl::pulled);
}

void LMRRefreshControl::beginRefreshing() {
    m_refreshing = true;
    place();
    raise();
    show();
    m_turn->start();
}

void LMRRefreshControl::endRefreshing() {
    m_refreshing = false;
    m_turn->stop();
    hide();
}

void LMRRefreshControl::pulled() {
    if (m_refreshing)
        return;
    beginRefreshing();
    Q_EMIT valueChanged();
}

bool LMRRefreshControl::atTop() const {
    // Any offset of zero or less, including an overshoot above the top, counts as at the top.
    return m_collectionView->contentOffset().y() <= 0;
}

bool LMRRefreshControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_collectionView) {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }
    switch (event->type()) {
    case QEvent::Scroll:
        // The scroller overshoots upwards past the top while the list is dragged down there; the
        // bounce back after the release is no pull.
        if (m_scroller->state() == QScroller::Dragging && !m_pulledInDrag &&
            static_cast<QScrollEvent*>(event)->overshootDistance().y() <= -pullDistance) {
            m_pulledInDrag = true;
            pulled();
        }
        break;
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A mouse wheel gives only an angle, and one step of 120 becomes 40 points; a touchpad's
        // pixel delta is used as it is. Positive y means upwards.
        wheeled(wheel->pixelDelta().isNull() ? wheel->angleDelta().y() / 120.0 * pointsPerWheelStep
                                             : double(wheel->pixelDelta().y()));
        break;
    }
    default:
        break;
    }
    return false;
}

void LMRRefreshControl::wheeled(double upwards) {
    // A pause as long as the list's own ends a gesture.
    if (!m_lastWheel.isValid() ||
        m_lastWheel.elapsed() > LMRCollectionView::wheelPauseMilliseconds) {
        // Whether a gesture started at the top is fixed by its first event.
        m_wheelStartedAtTop = atTop();
        m_wheelPull = 0;
    }
    m_lastWheel.start();
    if (!m_wheelStartedAtTop || !atTop())
        return;
    // Downward scrolling subtracts, and the total does not drop below zero: pixel deltas +30, -50,
    // +20 give 30, 0, 20. Two wheel steps from zero give 40, then 80, which reaches 60, pulls and
    // starts again from zero.
    m_wheelPull = std::max(0.0, m_wheelPull + upwards);
    if (m_wheelPull >= pullDistance) {
        m_wheelPull = 0;
        pulled();
    }
}

void LMRRefreshControl::place() {
    // The indicator is centred across the view, 12 points from its top: on a view 400 wide, x is
    // (400 - 36) / 2 = 182.
    setGeometry((m_collectionView->width() - side) / 2, top, side, side);
}

void LMRRefreshControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colors::qcolor(Color::border()), 1));
    painter.setBrush(Qt::white);
    // The half-point inset keeps the one-point outline inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    // The arc is drawn 9 points inside the circle, spanning 270 degrees, and the arc object
    // supplies its turning.
    m_turn->draw(painter, rect().adjusted(arcInset, arcInset, -arcInset, -arcInset),
                 QPen(Colors::qcolor(Color::mediumGray()), arcWidth, Qt::SolidLine, Qt::RoundCap),
                 arcSpanDegrees);
}

} // namespace quillo
