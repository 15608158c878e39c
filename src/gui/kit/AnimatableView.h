#pragma once

#include <QWidget>

class QPainter;

namespace quillo {

// A view whose opacity (alpha) and uniform scale about its centre can change many times a second
// without touching its layout or its children: it paints its own content through paintContent()
// with the opacity and scale applied. Children are drawn as they are. Content scaled above 1 is
// cut at the view's edges. At alpha 0 nothing is painted and clicks go to what lies beneath.
class AnimatableView : public QWidget {
    Q_OBJECT
public:
    explicit AnimatableView(QWidget* parent = nullptr);

    double alpha() const { return m_alpha; }
    // Clamped to 0 ... 1.
    void setAlpha(double alpha);
    double scale() const { return m_scale; }
    void setScale(double scale);

protected:
    // Draws the content into rect() as at alpha 1 and scale 1.
    virtual void paintContent(QPainter& painter) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    double m_alpha = 1;
    double m_scale = 1;
};

} // namespace quillo
