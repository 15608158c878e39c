#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QWidget>

namespace quillo {

// The row of tab items along the bottom of the tab bar controller: each item its image over its
// title, in the accent colour when selected and grey otherwise, on the tab bar colour under a
// border line. A click on an item, or Space or Return on the item with the focus, reports its
// index; the owner selects it. Each item takes the Tab focus, which shows when the keyboard moved
// it there; Left and Right move it to the item beside.
//
// Object names for tests: "tabBar", and "tabBarItem<index>" for the items.
class TabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 49;
    static constexpr double imageSize = 25;
    static constexpr double imageTop = 6;
    static constexpr double titleBottomInset = 4;
    static constexpr double titleSideInset = 2;
    static constexpr double borderWidth = 1;

    struct Item {
        QString title;
        QString imageName;
    };

    explicit TabBar(const QList<Item>& items, QWidget* parent = nullptr);

    QString itemTitle(qsizetype index) const;
    void setItemTitle(qsizetype index, const QString& title);
    QAbstractButton* itemButton(qsizetype index) const { return m_buttons.value(index); }
    qsizetype selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qsizetype index);

    QSize sizeHint() const override;

Q_SIGNALS:
    void itemTapped(qsizetype index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class ItemButton;
    QList<QAbstractButton*> m_buttons;
    qsizetype m_selectedIndex = 0;
};

} // namespace quillo
