#pragma once

#include <QWidget>

class QLabel;

namespace quillo {

// A small outlined tag. Type 0 is the "new" tag: the localised "new" in GothamRounded-Bold 11,
// purple, in a purple outline of width 2 with corners rounded by 4. Any other type shows an empty,
// unstyled label. The label sits 5 points from the sides and 2.5 from the top and bottom.
class LMRTagView : public QWidget {
    Q_OBJECT
public:
    static constexpr int newType = 0;
    static constexpr double horizontalInset = 5;
    static constexpr double verticalInset = 2.5;
    static constexpr double fontSize = 11;
    static constexpr double borderWidth = 2;
    static constexpr double cornerRadius = 4;

    explicit LMRTagView(int type = newType, QWidget* parent = nullptr);

    int type() const { return m_type; }
    QLabel* label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_type;
    QLabel* m_label;
};

} // namespace quillo
