#pragma once

#include "gui/browse/LMRTableView.h"

#include "gui/kit/WeakDelegate.h"

#include <QList>
#include <QPointer>

class QVariantAnimation;

namespace quillo {

class LMRButton;
class LMRSwipeTableViewCell;

// The owner of swipeable rows: told which revealed button was tapped (nothing by default), and
// asked whether the other rows close theirs when a row is swiped open.
class LMRSwipeTableViewCellDelegate {
public:
    virtual ~LMRSwipeTableViewCellDelegate() = default;
    virtual void didTriggerRightUtilityButtonWithIndex(LMRSwipeTableViewCell*, qsizetype) {}
    virtual bool swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(LMRSwipeTableViewCell*) {
        return false;
    }
};

// A table row whose content slides to the left under a horizontal drag to reveal a row of
// buttons at its right end. Released past half the buttons' width it stays open, otherwise it
// closes. A drag that slides the row lets it go up and does not click it; a click on an open row
// closes it instead of clicking it. Subclasses put their views into contentView().
// Buttons that are replaced go on living until the event loop comes back, since the click that
// replaces them (a row removed by its own button) may still be in their hands.
//
// Object names for tests: "swipeContent", buttons "utilityButton0", "utilityButton1", ...
class LMRSwipeTableViewCell : public LMRTableViewCell {
    Q_OBJECT
public:
    static constexpr int utilityButtonWidth = 90;
    // How far a press must move sideways before it slides the row.
    static constexpr int dragThreshold = 10;
    static constexpr int slideMilliseconds = 200;

    explicit LMRSwipeTableViewCell(QWidget* parent = nullptr);

    LMRSwipeTableViewCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LMRSwipeTableViewCellDelegate* delegate) { m_delegate.set(delegate); }
    QWidget* contentView() const { return m_contentView; }

    // The row takes the buttons; index i is reported for a click on buttons[i].
    const QList<LMRButton*>& rightUtilityButtons() const { return m_buttonViews; }
    void setRightUtilityButtons(const QList<LMRButton*>& buttons);

    // How far the content has slid: 0 closed, the buttons' width open.
    double revealedWidth() const { return m_revealed; }
    bool isOpen() const { return m_revealed > 0; }
    void showRightUtilityButtonsAnimated(bool animated);
    void hideUtilityButtonsAnimated(bool animated);

    // Closes the row and empties the button list.
    void prepareForReuse() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double buttonsWidth() const { return double(m_buttonViews.size() * utilityButtonWidth); }
    void slideTo(double revealed, bool animated);
    void setRevealed(double revealed);
    void closeOtherRows();

    WeakDelegate<LMRSwipeTableViewCellDelegate> m_delegate;
    QWidget* m_contentView;
    QList<LMRButton*> m_buttonViews;
    double m_revealed = 0;
    QPointer<QVariantAnimation> m_slide;
    // A left press on a row with buttons, while it lasts.
    bool m_tracking = false;
    bool m_swiping = false;
    bool m_closingTap = false;
    QPoint m_pressPoint;
    double m_revealedAtPress = 0;
};

} // namespace quillo
