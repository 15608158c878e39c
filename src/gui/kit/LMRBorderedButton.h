#pragma once

#include "gui/kit/LMRButton.h"

namespace quillo {

// An LMRButton with an outline: no border colour (no outline drawn), border width 1 and corner
// radius 2.5 to start with. setTintColor() colours the outline and the title in every state.
class LMRBorderedButton : public LMRButton {
    Q_OBJECT
public:
    static constexpr double defaultBorderWidth = 1;
    static constexpr double defaultCornerRadius = 2.5;

    explicit LMRBorderedButton(QWidget* parent = nullptr);
    LMRBorderedButton(const QString& title, Action action, QWidget* parent = nullptr);

    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tintColor;
    QColor m_borderColor;
    double m_borderWidth = defaultBorderWidth;
};

} // namespace quillo
