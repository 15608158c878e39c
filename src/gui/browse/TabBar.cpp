/*
 * Lays out one checkable item button per entry across the bar's full width and paints the bar's
 * background and top border, while each button paints its own tinted image and elided title. A
 * click reports the item's index through itemTapped but leaves the check marks as they were; only
 * setSelectedIndex, called by the owner, moves the selection. Left and Right step the focus
 * between items through KeyboardFocus, and every resize splits the width evenly among the items
 * again.
 */
#include "gui/browse/TabBar.h"

#include "gui/kit/Appearance.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/TappableCell.h"

#include <QPainter>

namespace quillo {

// A cell: Space and Return press it as a click does, and the arrows are left to the bar.
class TabBar::ItemButton : public TappableCell {
public:
    // The image is loaded once at imageSize points square, and the index-based object name is how
    // tests find the item.
    ItemButton(const Item& item, qsizetype index, QWidget* parent)
        : TappableCell(parent),
          m_image(Image::named(item.imageName, QSizeF(imageSize, imageSize))) {
        setObjectName(QStringLiteral("tabBarItem%1").arg(index));
        setText(item.title);
        setCheckable(true);
        setFont(Fonts::qfont(Appearance::current().tabBarItemTitleFont));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Image and title share one tint: the accent colour while checked, medium grey otherwise.
        const QColor tint = Colors::qcolor(isChecked() ? Appearance::current().tabBarTintColor
                                                       : Color::mediumGray());
        if (!m_image.isNull()) {
            // Centred across the item, imageTop from its top; an 80-wide item puts the image's
            // left edge at (80 - 25) / 2 = 27.5.
            const QRectF frame((width() - imageSize) / 2, imageTop, imageSize, imageSize);
            painter.drawImage(frame, Image::tintedImageWithColor(m_image, tint));
        }
        painter.setPen(tint);
        painter.setFont(font());
        // The title sits bottom-aligned in an area inset on both sides and from the bottom. An
        // 80-wide item gives a 76-wide area, and a longer title is cut with an ellipsis to fit it.
        const QRectF titleArea(titleSideInset, 0, width() - 2 * titleSideInset,
                               height() - titleBottomInset);
        painter.drawText(titleArea, Qt::AlignHCenter | Qt::AlignBottom,
                         fontMetrics().elidedText(text(), Qt::ElideRight, int(titleArea.width())));
    }

private:
    QImage m_image;
};

TabBar::TabBar(const QList<Item>& items, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabBar"));
    setFixedHeight(barHeight);
    for (qsizetype index = 0; index < items.size(); ++index) {
        auto* button = new ItemButton(items[index], index, this);
        // A click on a checkable button flips its check. Setting it back to whether this index is
        // the selection undoes that flip before the signal goes out, so a tap the owner ignores
        // leaves the bar unchanged.
        connect(button, &QAbstractButton::clicked, this, [this, index, button] {
            // The owner decides what is selected.
            button->setChecked(index == m_selectedIndex);
            Q_EMIT itemTapped(index);
        });
        m_buttons.append(button);
    }
    // The first item starts selected; with no items the index is still 0 and nothing is checked.
    setSelectedIndex(0);
}

QString TabBar::itemTitle(qsizetype index) const {
    // An index outside the items gives an empty title.
    return index >= 0 && index < m_buttons.size() ? m_buttons[index]->text() : QString();
}

void TabBar::setItemTitle(qsizetype index, const QString& title) {
    if (index >= 0 && index < m_buttons.size())
        m_buttons[index]->setText(title);
}

void TabBar::setSelectedIndex(qsizetype index) {
    // The index is stored even when it lies outside the items; then no button is checked.
    m_selectedIndex = index;
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
}

QSize TabBar::sizeHint() const {
    return QSize(QWidget::sizeHint().width(), barHeight);
}

void TabBar::keyPressEvent(QKeyEvent* event) {
    // Left and Right move the focus to the item beside, as in a desktop tab bar; choosing it is
    // left to Space and Return.
    const QList<QWidget*> items(m_buttons.cbegin(), m_buttons.cend());
    // When stepFocus reports false, the key goes on to QWidget's default handling.
    if (!KeyboardFocus::stepFocus(items, event, Qt::Key_Left, Qt::Key_Right))
        QWidget::keyPressEvent(event);
}

void TabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Colors::qcolor(Appearance::current().tabBarBackgroundColor));
    // A borderWidth-tall line along the top, painted over the background.
    painter.fillRect(QRectF(0, 0, width(), borderWidth), Colors::qcolor(Color::border()));
}

void TabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_buttons.isEmpty())
        return;
    // Edges are computed in doubles and truncated one by one, so the leftover pixels spread across
    // the items and the last edge meets the width exactly. A width of 375 with 4 items gives edges
    // 0, 93, 187, 281 and 375, so widths of 93, 94, 94 and 94.
    const double itemWidth = double(width()) / double(m_buttons.size());
    for (qsizetype index = 0; index < m_buttons.size(); ++index) {
        const int left = int(itemWidth * double(index));
        const int right = int(itemWidth * double(index + 1));
        m_buttons[index]->setGeometry(left, 0, right - left, height());
    }
}

} // namespace quillo
