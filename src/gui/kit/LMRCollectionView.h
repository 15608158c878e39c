#pragma once

#include "gui/kit/MouseFlick.h"

#include <QScrollArea>
#include <QTimer>

namespace quillo {

class LMRCollectionViewFlowLayout;

// A scrolling view of cells placed by a flow layout. Dragging with the mouse (or a touch) scrolls
// it with momentum, as on a phone, and the wheel scrolls it too; when a scroll ends, the view asks
// its layout where to come to rest (targetContentOffsetForProposedContentOffset) and glides
// there. A drag that scrolls takes the press away from the cell under it, so a cell that is a
// button (TappableCell) is not clicked by it; while it drags, the view holds the mouse, so the
// release ends the drag even when that cell has gone since (a reload). The layout breaks its lines
// at the viewport's size and the content is as large as the layout's content size. Scroll bars are
// not shown, and the view itself takes no focus: its cells do. The mouse drags it through
// MouseFlick.
//
// Object names for tests: "collectionContent" (the widget that holds the cells).
class LMRCollectionView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int settleMilliseconds = 250;
    static constexpr int wheelPauseMilliseconds = 150;

    // Takes ownership of the layout.
    explicit LMRCollectionView(LMRCollectionViewFlowLayout* layout, QWidget* parent = nullptr);

    LMRCollectionViewFlowLayout* collectionViewLayout() const { return m_layout; }
    // Adds a cell at the end; the view owns it.
    void addCell(QWidget* cell);
    // Puts what takes the focus inside the header, the cells and the footer in the Tab order they
    // are shown in; adding a cell does it, a screen that fills its header later does it again.
    void orderFocusChain();

    QPointF contentOffset() const;
    void setContentOffset(QPointF offset, bool animated);
    // The visible area in content coordinates: the content offset and the viewport's size.
    QRectF bounds() const;

    // Brings a scroll that stopped at the current offset to rest where the layout wants it.
    void scrollDidEnd(bool animated = true);

    // For an endless strip, whose owner jumps the offset by whole copies of its content whenever
    // it leaves the middle one: the learner's drag or fling is never held at the content's ends,
    // and one that the owner's jump interrupts goes on from the offset it jumped to.
    void setScrollsWithoutEnd(bool withoutEnd) { m_withoutEnd = withoutEnd; }

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateContentSize();
    QPointF clamped(QPointF offset) const;
    // The offset the scroll bars take for the one asked: within the content, in whole points.
    QPoint wholeOffset(QPointF offset) const;

    LMRCollectionViewFlowLayout* m_layout;
    MouseFlick m_mouseFlick;
    QTimer m_wheelPause;
    bool m_withoutEnd = false;
    // Without end: what the owner's jumps have added to the scroller's positions since the
    // learner's gesture began.
    QPointF m_scrollerShift;
};

} // namespace quillo
