#pragma once

#include "gui/kit/TappableCell.h"

#include <QColor>

class QLabel;

namespace quillo {

// A control with the look of a goal tile: a square picture with rounded corners and a thick
// border, and a title of up to two lines under it (120 points and 16-point text; 100 and 14 on a
// 320-point-wide phone). Its user sets the picture and the title and connects its signals; being
// a TappableCell, it clicks on Space and Return as well. The main colour colours the border and the
// title; before one is set the border is a layer's default (opaque black) and the title a label's
// default colour, and clearing it (an invalid colour) removes the border and gives the title its
// default colour back. The title's height follows its text, also when it is set or changed
// after the control has been laid out.
//
// Object names for tests: "taskImage", "taskTitle".
class OnboardingTaskButton : public TappableCell {
    Q_OBJECT
public:
    explicit OnboardingTaskButton(QWidget* parent = nullptr);

    QLabel* imageView() const { return m_imageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    // Invalid: none.
    QColor mainColor() const { return m_mainColor; }
    void setMainColor(const QColor& color);
    // The colour the picture's border is drawn in now; invalid: no border.
    QColor borderColor() const { return m_borderColor; }

    QSize sizeHint() const override;

    FocusRing::Outline focusRingOutline() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Places the picture and the title, as tall as its text.
    void layoutSubviews();

    QLabel* m_imageView;
    QLabel* m_titleLabel;
    QColor m_mainColor;
    QColor m_borderColor = Qt::black;
    QRectF m_square;
};

} // namespace quillo
