#pragma once

#include "gui/kit/TappableCell.h"

class QLabel;

namespace quillo {

// A row of a single-choice list: a round check indicator at the left, the title, an optional
// secondary text at the right and a thin line along the whole bottom edge. A selected row turns
// its title and indicator purple. A click, Space or Return on the row reports clicked(); the
// list decides which row is selected. Focus from the keyboard shows as a ring.
class OptionTableViewCell : public TappableCell {
    Q_OBJECT
public:
    static constexpr double titleFontSize = 18;
    static constexpr double secondaryFontSize = 14;
    static constexpr int indicatorSide = 24;
    static constexpr int spacing = 16;
    static constexpr int separatorHeight = 1;

    explicit OptionTableViewCell(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* secondaryLabel() const { return m_secondaryLabel; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The indicator's image name now shown.
    QString indicatorImageName() const;
    // Empties the title and the secondary text for the row's next use; the selection look stays
    // until the next setSelected().
    void prepareForReuse();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_selectionIndicator;
    QLabel* m_titleLabel;
    QLabel* m_secondaryLabel;
    bool m_selected = false;
};

} // namespace quillo
