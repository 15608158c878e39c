#pragma once

#include "gui/kit/FocusRing.h"

#include <QAbstractButton>

namespace quillo {

// A cell, row or card that the learner taps as a whole. Being a button, it clicks on a release
// inside after a press inside (a press that a scroll takes over never clicks), takes the keyboard
// focus, clicks on Space, Return and Enter and is a button to accessibility. The arrow keys are
// left to the view around it, so that a focused row does not stop its list from scrolling or
// moving the focus to the next row.
// Focus that the keyboard moved here shows (showsFocus()); focus that a click put here does not.
// Subclasses draw the cell: with paintFocusRing, or with a focus look of their own.
class TappableCell : public QAbstractButton {
    Q_OBJECT
public:
    explicit TappableCell(QWidget* parent = nullptr);

    bool showsFocus() const { return m_showsFocus; }
    // Whether focus that arrived this way is shown: it is when the keyboard moved it (Tab), not
    // when a click or the window's first focus put it there.
    static bool showsFocusFor(Qt::FocusReason reason);

protected:
    // The cell's own views draw it; subclasses that paint override this.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The ring inside `rect` while the focus shows.
    void paintFocusRing(QPainter& painter, const QRectF& rect, double radius = 0,
                        const QColor& color = FocusRing::color()) const;

private:
    bool m_showsFocus = false;
};

} // namespace quillo
