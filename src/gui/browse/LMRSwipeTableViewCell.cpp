#include "LMRSwipeTableViewCell.h"

#include "kit/AnimationDurations.h"
#include "kit/LMRButton.h"

#include <QMouseEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillo {

LMRSwipeTableViewCell::LMRSwipeTableViewCell(QWidget* parent)
    : LMRTableViewCell(parent), m_contentView(new QWidget(this)) {
    m_contentView->setObjectName(QStringLiteral("swipeContent"));
    // The table's content gets the rows' presses; the row watches them there for its swipes.
    if (parent)
        parent->installEventFilter(this);
}

void LMRSwipeTableViewCell::setRightUtilityButtons(const QList<LMRButton*>& buttons) {
    for (LMRButton* old : std::as_const(m_buttonViews)) {
        old->hide();
        old->disconnect(this);
        old->deleteLater();
    }
    m_buttonViews = buttons;
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        LMRButton* button = buttons[index];
        button->setParent(this);
        button->setObjectName(QStringLiteral("utilityButton%1").arg(index));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            if (LMRSwipeTableViewCellDelegate* delegate = m_delegate.get())
                delegate->didTriggerRightUtilityButtonWithIndex(this, index);
        });
        button->show();
    }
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
    hideUtilityButtonsAnimated(false);
    setRightUtilityButtons({});
}

bool LMRSwipeTableViewCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parentWidget() || isHidden())
        return LMRTableViewCell::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint point = press->position().toPoint();
        if (press->button() != Qt::LeftButton || !geometry().contains(point) ||
            m_buttonViews.isEmpty())
            return false;
        m_pressed = true;
        m_swiping = false;
        m_pressPoint = point;
        m_revealedAtPress = m_revealed;
        // A click on an open row closes it and selects nothing.
        m_closingTap = isOpen();
        if (m_closingTap)
            hideUtilityButtonsAnimated(true);
        return m_closingTap;
    }
    case QEvent::MouseMove: {
        if (!m_pressed || m_closingTap)
            return m_closingTap;
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int dx = m_pressPoint.x() - point.x();
        const int dy = m_pressPoint.y() - point.y();
        if (!m_swiping && std::abs(dx) > dragThreshold && std::abs(dx) > std::abs(dy)) {
            m_swiping = true;
            setHighlighted(false);
            if (m_delegate.get() &&
                m_delegate.get()->swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(this))
                closeOtherRows();
        }
        if (m_swiping)
            setRevealed(std::clamp(m_revealedAtPress + dx, 0.0, buttonsWidth()));
        return m_swiping;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        m_pressed = false;
        const bool consumed = m_swiping || m_closingTap;
        if (m_swiping)
            slideTo(m_revealed > buttonsWidth() / 2 ? buttonsWidth() : 0, true);
        m_swiping = false;
        m_closingTap = false;
        return consumed;
    }
    default:
        return false;
    }
}

void LMRSwipeTableViewCell::resizeEvent(QResizeEvent* event) {
    LMRTableViewCell::resizeEvent(event);
    setRevealed(m_revealed);
}

void LMRSwipeTableViewCell::slideTo(double revealed, bool animated) {
    if (m_slide)
        m_slide->stop();
    if (!animated || !isVisible()) {
        setRevealed(revealed);
        return;
    }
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
    const int shift = int(std::lround(revealed));
    m_contentView->setGeometry(-shift, 0, width(), height());
    for (qsizetype index = 0; index < m_buttonViews.size(); ++index)
        m_buttonViews[index]->setGeometry(width() - shift + int(index) * utilityButtonWidth, 0,
                                          utilityButtonWidth, height());
}

void LMRSwipeTableViewCell::closeOtherRows() {
    const auto rows =
        parentWidget()->findChildren<LMRSwipeTableViewCell*>(QString(), Qt::FindDirectChildrenOnly);
    for (LMRSwipeTableViewCell* row : rows) {
        if (row != this)
            row->hideUtilityButtonsAnimated(true);
    }
}

} // namespace quillo
