#pragma once

#include "gui/kit/FocusRing.h"

#include "core/style/StyledText.h"

#include <QWidget>

namespace quillo {

class StyledTextParagraph;

// One row of the ordering exercise: the item's text on white and, at the right, the grip that
// shows the row can be dragged. With the keyboard focus, the arrow keys ask to move it one row up
// or down; the table decides.
class OrderingItemCell : public QWidget, public FocusRing::Shape {
    Q_OBJECT
public:
    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 11;
    static constexpr int minimumRowHeight = 44;
    static constexpr int gripWidth = 44;

    explicit OrderingItemCell(const StyledText& text, QWidget* parent = nullptr);

    const StyledText& attributedString() const;
    // The row's height at that width: its text's lines and padding, at least 44 points.
    int rowHeight(int width) const;

    FocusRing::Outline focusRingOutline() const override;

Q_SIGNALS:
    // -1 for up, +1 for down.
    void moveRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    StyledTextParagraph* m_label;
};

} // namespace quillo
