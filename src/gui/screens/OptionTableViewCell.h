#pragma once

#include <QWidget>

class QLabel;

namespace quillo {

// A row of a single-choice list: a round check indicator at the left, the title, an optional
// secondary text at the right and a thin line along the whole bottom edge. A selected row turns
// its title and indicator purple. A click, Space or Return on the row reports clicked(); the
// list decides which row is selected.
class OptionTableViewCell : public QWidget {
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

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_selectionIndicator;
    QLabel* m_titleLabel;
    QLabel* m_secondaryLabel;
    bool m_selected = false;
};

} // namespace quillo
