#pragma once

#include <QColor>
#include <QWidget>

namespace quillo {

// A plain card: a rounded rectangle of one colour, with an optional outline drawn inside its
// edge. Its children stand where its layout puts them.
class RoundedCardView : public QWidget {
    Q_OBJECT
public:
    RoundedCardView(const QColor& color, double cornerRadius, QWidget* parent = nullptr);

    void setBorder(double width, const QColor& color);
    // Whether the children are cut to the rounded corners too.
    void setClipsToBounds(bool clips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();

    QColor m_color;
    double m_cornerRadius;
    double m_borderWidth = 0;
    QColor m_borderColor;
    bool m_clipsToBounds = false;
};

} // namespace quillo
