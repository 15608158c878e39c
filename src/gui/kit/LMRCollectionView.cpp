#include "gui/kit/LMRCollectionView.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"

#include <QEvent>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScroller>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
// How far a scroller may go past the content of a view without end, in points: no gesture does.
constexpr double endlessReach = 1'000'000;
} // namespace

LMRCollectionView::LMRCollectionView(LMRCollectionViewFlowLayout* layout, QWidget* parent)
    : QScrollArea(parent), m_layout(layout), m_mouseFlick(viewport()) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("collectionContent"));
    content->setLayout(layout);
    layout->m_collectionView = this;
    setWidget(content);
    // Cells come and go and change their hints: the content keeps the layout's size.
    content->installEventFilter(this);

    connect(QScroller::scroller(viewport()), &QScroller::stateChanged, this,
            [this](QScroller::State state) {
                // A release goes to the widget the press went to, and is lost when that widget
                // has been hidden since: the scroller would go on dragging, the list held where
                // the mouse left it.
                if (state == QScroller::Dragging)
                    viewport()->grabMouse();
                else if (QWidget::mouseGrabber() == viewport())
                    viewport()->releaseMouse();
                if (state == QScroller::Inactive)
                    scrollDidEnd();
            });
    m_wheelPause.setSingleShot(true);
    m_wheelPause.setInterval(wheelPauseMilliseconds);
    connect(&m_wheelPause, &QTimer::timeout, this, [this] { scrollDidEnd(); });
}

void LMRCollectionView::addCell(QWidget* cell) {
    m_layout->addWidget(cell);
    cell->show();
    orderFocusChain();
}

void LMRCollectionView::orderFocusChain() {
    KeyboardFocus::orderFocusChain(widget(), m_layout->widgetsInOrder());
}

QPointF LMRCollectionView::contentOffset() const {
    return {double(horizontalScrollBar()->value()), double(verticalScrollBar()->value())};
}

void LMRCollectionView::setContentOffset(QPointF offset, bool animated) {
    if (animated) {
        offset = clamped(offset);
        // A scroller still held by a press (a tap on a cell that moves the view) ignores
        // scrollTo; the press has become a tap by now, so it is let go first.
        QScroller* scroller = QScroller::scroller(viewport());
        if (scroller->state() == QScroller::Pressed)
            scroller->stop();
        scroller->scrollTo(offset, AnimationDurations::fromMilliseconds(settleMilliseconds));
        return;
    }
    const QPoint whole = wholeOffset(offset);
    horizontalScrollBar()->setValue(whole.x());
    verticalScrollBar()->setValue(whole.y());
}

QRectF LMRCollectionView::bounds() const {
    return {contentOffset(), QSizeF(viewport()->size())};
}

void LMRCollectionView::scrollDidEnd(bool animated) {
    const QPointF target =
        clamped(m_layout->targetContentOffsetForProposedContentOffset(contentOffset(), {}));
    // Scroll positions are whole points: anything closer is already there.
    if ((target - contentOffset()).manhattanLength() >= 1)
        setContentOffset(target, animated);
}

bool LMRCollectionView::viewportEvent(QEvent* event) {
    if (!m_withoutEnd)
        return QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::ScrollPrepare) {
        const bool handled = QScrollArea::viewportEvent(event);
        auto* prepare = static_cast<QScrollPrepareEvent*>(event);
        if (prepare->isAccepted()) {
            // The scroller starts from the offset as it is, in a range whose ends no gesture
            // reaches along the axes that scroll.
            m_scrollerShift = {};
            QRectF range = prepare->contentPosRange();
            if (range.width() > 0)
                range.adjust(-endlessReach, 0, endlessReach, 0);
            if (range.height() > 0)
                range.adjust(0, -endlessReach, 0, endlessReach);
            prepare->setContentPosRange(range);
        }
        return handled;
    }
    if (event->type() == QEvent::Scroll) {
        const QPoint asked =
            wholeOffset(static_cast<QScrollEvent*>(event)->contentPos() + m_scrollerShift);
        setContentOffset(QPointF(asked), false);
        // The owner may have jumped the offset as it changed: the rest of the gesture goes on
        // from there.
        m_scrollerShift += contentOffset() - QPointF(asked);
        return true;
    }
    return QScrollArea::viewportEvent(event);
}

void LMRCollectionView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    updateContentSize();
}

void LMRCollectionView::wheelEvent(QWheelEvent* event) {
    QScrollArea::wheelEvent(event);
    m_wheelPause.start();
}

bool LMRCollectionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateContentSize();
    return QScrollArea::eventFilter(watched, event);
}

void LMRCollectionView::updateContentSize() {
    m_layout->setViewportSize(QSizeF(viewport()->size()));
    const QSize content = m_layout->collectionViewContentSize().toSize();
    if (widget()->size() != content)
        widget()->resize(content);
}

QPointF LMRCollectionView::clamped(QPointF offset) const {
    return {std::clamp(offset.x(), 0.0, double(horizontalScrollBar()->maximum())),
            std::clamp(offset.y(), 0.0, double(verticalScrollBar()->maximum()))};
}

QPoint LMRCollectionView::wholeOffset(QPointF offset) const {
    offset = clamped(offset);
    return {int(std::lround(offset.x())), int(std::lround(offset.y()))};
}

} // namespace quillo
