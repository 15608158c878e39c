#pragma once

#include "gui/kit/TappableCell.h"

#include <QColor>
#include <QImage>

class QLabel;

namespace quillo {

// A goal tile, 120 by 180: a square with rounded corners and a thick border, its picture centred
// unscaled, and up to two lines of title under it. The border colour also colours the title; a
// tile whose border colour is cleared keeps the colours it had. A click, Space or Return on it
// reports clicked().
//
// Object names for tests: "goalImage", "goalTitle".
class OnboardingGoalCollectionViewCell : public TappableCell {
    Q_OBJECT
public:
    explicit OnboardingGoalCollectionViewCell(QWidget* parent = nullptr);

    QLabel* imageView() const { return m_imageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    void setTitle(const QString& title);
    // Invalid: none.
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    // The colour the square's border is drawn in now.
    QColor squareBorderColor() const { return m_squareBorderColor; }
    QColor squareBackgroundColor() const { return m_squareBackgroundColor; }
    void setSquareBackgroundColor(const QColor& color);
    void setImage(const QImage& image);

    QSize sizeHint() const override;

    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent();

    QLabel* m_imageView;
    QLabel* m_titleLabel;
    QColor m_borderColor;
    QColor m_squareBorderColor;
    QColor m_squareBackgroundColor;
    QRectF m_square;
};

} // namespace quillo
