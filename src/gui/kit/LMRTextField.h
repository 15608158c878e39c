#pragma once

#include "gui/kit/FocusRing.h"

#include <QColor>
#include <QLineEdit>
#include <QPainterPath>

namespace quillo {

// A single-line text field with a drawn outline: white GothamRounded-Medium 14 text inset by 10
// points on every side, no outline and square corners until the screen sets them. The
// background is clear unless set; everything is clipped to the rounded corners. Its focus ring
// goes around it, following the corners.
class LMRTextField : public QLineEdit, public FocusRing::Shape {
    Q_OBJECT
public:
    static constexpr int textInset = 10;
    static constexpr double fontSize = 14;

    explicit LMRTextField(QWidget* parent = nullptr);

    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // The colours of the typed text and of the placeholder.
    void setTextColor(const QColor& color);
    void setPlaceholderColor(const QColor& color);

    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath outline() const;

    double m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
    double m_cornerRadius = 0;
    QColor m_backgroundColor = Qt::transparent;
};

} // namespace quillo
