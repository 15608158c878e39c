/*
 * Implements the swipeable row around a single state, m_revealed, which setRevealed applies by
 * shifting the content left and placing the buttons just to its right. Press, move and release
 * track a left press. Once the press moves sideways past dragThreshold, and more than it moves
 * vertically, it becomes a swipe that drives m_revealed directly. The release then snaps the row
 * open or shut through slideTo, which animates or jumps after stopping any earlier slide. Button
 * clicks reach the delegate with the button's index.
 */
#include "gui/browse/LMRSwipeTableViewCell.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/LMRButton.h"

#include <QMouseEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillo {

// The content view covers the whole row and is sized by setRevealed, which resizeEvent calls.
LMRSwipeTableViewCell::LMRSwipeTableViewCell(QWidget* parent)
    : LMRTableViewCell(parent), m_contentView(new QWidget(this)) {
    m_contentView->setObjectName(QStringLiteral("swipeContent"));
}

void LMRSwipeTableViewCell::setRightUtilityButtons(const QList<LMRButton*>& buttons) {
    // disconnect(this) cuts the click connections made with this row as their context, so a
    // replaced button can no longer report an index.
    for (LMRButton* old : std::as_const(m_buttonViews)) {
        old->hide();
        old->disconnect(this);
        old->deleteLater();
    }
    m_buttonViews = buttons;
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        LMRButton* button = buttons[index];
        // The buttons are children of the row, not of the content, and setRevealed places them
        // beside the content.
        button->setParent(this);
        button->setObjectName(QStringLiteral("utilityButton%1").arg(index));
        button->setCursor(Qt::PointingHandCursor);
        // The index is captured by value. Without a delegate, a click does nothing.
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            if (LMRSwipeTableViewCellDelegate* delegate = m_delegate.get())
                delegate->didTriggerRightUtilityButtonWithIndex(this, index);
        });
        button->show();
    }
    // Keeps the opening within the new buttons' width. A row open at 180 with two buttons drops to
    // 90 with one button, and to 0 (closed) with none.
    setRevealed(std::min(m_revealed, buttonsWidth()));
}

void LMRSwipeTableViewCell::showRightUtilityButtonsAnimated(bool animated) {
    slideTo(buttonsWidth(), animated);
}

void LMRSwipeTableViewCell::hideUtilityButtonsAnimated(bool animated) {
    slideTo(0, animated);
}

void LMRSwipeTableViewCell::prepareForReuse() {
    LMRTableViewCell::prepareForReuse();
    // The row closes before the list is emptied, so the row ends closed with no buttons.
    hideUtilityButtonsAnimated(false);
    setRightUtilityButtons({});
}

void LMRSwipeTableViewCell::mousePressEvent(QMouseEvent* event) {
    // Only a left press on a row that has buttons is tracked; any other row behaves as a plain
    // button.
    m_tracking = event->button() == Qt::LeftButton && !m_buttonViews.isEmpty();
    m_swiping = false;
    // A click on an open row closes it and does not reach the row as a button.
    m_closingTap = m_tracking && isOpen();
    // The press point and the opening at the press are the baseline for every later dx.
    m_pressPoint = event->position().toPoint();
    m_revealedAtPress = m_revealed;
    // The base press handler is skipped here, so the tap only closes the row.
    if (m_closingTap) {
        hideUtilityButtonsAnimated(true);
        event->accept();
        return;
    }
    LMRTableViewCell::mousePressEvent(event);
}

void LMRSwipeTableViewCell::mouseMoveEvent(QMouseEvent* event) {
    if (m_closingTap)
        return;
    const QPoint point = event->position().toPoint();
    // dx is positive when moving left: a drag 30 pixels to the left gives dx = 30 and reveals
    // more.
    const int dx = m_pressPoint.x() - point.x();
    const int dy = m_pressPoint.y() - point.y();
    if (m_tracking && !m_swiping && std::abs(dx) > dragThreshold && std::abs(dx) > std::abs(dy)) {
        m_swiping = true;
        // The row is let up, so that the release does not click it.
        setDown(false);
        // The delegate is asked once per swipe, at its start.
        if (m_delegate.get() &&
            m_delegate.get()->swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(this))
            closeOtherRows();
    }
    if (m_swiping)
        setRevealed(std::clamp(m_revealedAtPress + dx, 0.0, buttonsWidth()));
    else
        LMRTableViewCell::mouseMoveEvent(event);
}

void LMRSwipeTableViewCell::mouseReleaseEvent(QMouseEvent* event) {
    // With two buttons (180 wide), a release at 100 opens the row; a release at exactly 90 closes
    // it.
    if (m_swiping)
        slideTo(m_revealed > buttonsWidth() / 2 ? buttonsWidth() : 0, true);
    // The flags are cleared on every release, and the base release still runs.
    m_tracking = false;
    m_swiping = false;
    m_closingTap = false;
    LMRTableViewCell::mouseReleaseEvent(event);
}

void LMRSwipeTableViewCell::resizeEvent(QResizeEvent* event) {
    LMRTableViewCell::resizeEvent(event);
    // Reapplying the opening makes the content and buttons follow the new width and height.
    setRevealed(m_revealed);
}

void LMRSwipeTableViewCell::slideTo(double revealed, bool animated) {
    if (m_slide)
        m_slide->stop();
    // A hidden row, or an unanimated call, jumps straight to the target.
    if (!animated || !isVisible()) {
        setRevealed(revealed);
        return;
    }
    // Each slide starts from the current opening and eases out. DeleteWhenStopped frees it, which
    // clears m_slide.
    auto* slide = new QVariantAnimation(this);
    slide->setStartValue(m_revealed);
    slide->setEndValue(revealed);
    slide->setDuration(AnimationDurations::fromMilliseconds(slideMilliseconds));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setRevealed(value.toDouble()); });
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void LMRSwipeTableViewCell::setRevealed(double revealed) {
    m_revealed = revealed;
    // At width 400 and a shift of 180, the content spans -180 to 220, and two buttons sit at 220
    // and 310, so they end at 400.
    const int shift = int(std::lround(revealed));
    m_contentView->setGeometry(-shift, 0, width(), height());
    for (qsizetype index = 0; index < m_buttonViews.size(); ++index)
        m_buttonViews[index]->setGeometry(width() - shift + int(index) * utilityButtonWidth, 0,
                                          utilityButtonWidth, height());
}

void LMRSwipeTableViewCell::closeOtherRows() {
    // Only direct children of this row's parent are searched, and every one other than this row is
    // closed with animation.
    const auto rows =
        parentWidget()->findChildren<LMRSwipeTableViewCell*>(QString(), Qt::FindDirectChildrenOnly);
    for (LMRSwipeTableViewCell* row : rows) {
        if (row != this)
            row->hideUtilityButtonsAnimated(true);
    }
}

} // namespace quillo
