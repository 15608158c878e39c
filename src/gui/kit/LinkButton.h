#pragma once

#include "gui/kit/PlainButton.h"

#include <QColor>

namespace quillo {

// A button that is only its title, as a text link: one line in its colour, aligned left, right
// or centred, dimmed while pressed (PlainButton). With shrinking on, a title wider than the button
// is drawn in a smaller font, down to half the size, instead of being cut. Its action belongs on
// clicked().
class LinkButton : public PlainButton {
    Q_OBJECT
public:
    static constexpr double minimumFontScale = 0.5;

    explicit LinkButton(QWidget* parent = nullptr);

    void setTitleColor(const QColor& color);
    Qt::Alignment titleAlignment() const { return m_alignment; }
    void setTitleAlignment(Qt::Alignment alignment);
    void setAdjustsFontSizeToFitWidth(bool adjusts);

    QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    // The font the title is drawn in at the current width.
    QFont titleFont() const;

    QColor m_titleColor;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_adjustsFontSize = false;
};

} // namespace quillo
