/*
 * Lays out and paints one lesson or challenge row: an icon label and an eliding plain-text title,
 * each made on first read and handed to adopt(), plus a one-pixel border line painted along the
 * bottom. Every adopt() and every resize runs layoutViews(), so the icon stays centred vertically
 * and the title fills the space to its right. The line is painted rather than a child view, so a
 * type change only needs a repaint, and its start depends on the row type.
 */
#include "gui/browse/LMRTutorialChapterTableViewCell.h"

#include "core/style/Device.h"
#include "gui/kit/Colors.h"
#include "gui/kit/ElidingLabel.h"
#include "gui/kit/Fonts.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace quillo {

double LMRTutorialChapterTableViewCell::iconSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 18 : 15;
}

double LMRTutorialChapterTableViewCell::titleFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 18 : 14;
}

LMRTutorialChapterTableViewCell::LMRTutorialChapterTableViewCell(QWidget* parent)
    : LMRTableViewCell(parent) {
    setBackgroundColor(Colors::qcolor(Color::tabBarBackgroundColor()));
}

// Made lazily; the object name is how tests find it.
QLabel* LMRTutorialChapterTableViewCell::icon() {
    if (!m_icon) {
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("lessonIcon"));
        icon->setAlignment(Qt::AlignCenter);
        adopt(icon, m_icon);
    }
    return m_icon;
}

void LMRTutorialChapterTableViewCell::setIcon(QLabel* icon) {
    adopt(icon, m_icon);
}

QLabel* LMRTutorialChapterTableViewCell::title() {
    if (!m_title) {
        auto* title = new ElidingLabel;
        title->setObjectName(QStringLiteral("lessonTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setFont(Fonts::qfont(Font::mediumWithSize(titleFontSize())));
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, Colors::qcolor(Color::appColor()));
        title->setPalette(palette);
        adopt(title, m_title);
    }
    return m_title;
}

void LMRTutorialChapterTableViewCell::setTitle(QLabel* title) {
    adopt(title, m_title);
}

// The same view again returns at once, so setting the current label does not delete it. Otherwise
// the previous label is deleted (nothing happens when there was none), and a null view leaves the
// field empty until the next read makes a fresh one.
void LMRTutorialChapterTableViewCell::adopt(QLabel* view, QPointer<QLabel>& field) {
    if (view == field)
        return;
    delete field.data();
    field = view;
    if (!view)
        return;
    view->setParent(this);
    // Clicks are the row's.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->show();
    layoutViews();
}

// The separator's start depends on the type, so the row is repainted.
void LMRTutorialChapterTableViewCell::setCellType(CellType type) {
    m_cellType = type;
    update();
}

double LMRTutorialChapterTableViewCell::separatorInset() const {
    return m_cellType == CellType::challenge ? challengeSeparatorInset : lessonSeparatorInset;
}

void LMRTutorialChapterTableViewCell::prepareForReuse() {
    setIcon(nullptr);
    setTitle(nullptr);
    setCellType(CellType::lesson);
}

// The base paints first, so the line lies on top. For a lesson row 320 wide and 50 high the line
// fills x 38 to 320 at y 49; in a row narrower than the inset the width clamps to 0.
void LMRTutorialChapterTableViewCell::paintEvent(QPaintEvent* event) {
    LMRTableViewCell::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRectF(separatorInset(), height() - separatorWidth,
                            std::max(width() - separatorInset(), 0.0), separatorWidth),
                     Colors::qcolor(Color::border()));
}

void LMRTutorialChapterTableViewCell::resizeEvent(QResizeEvent* event) {
    LMRTableViewCell::resizeEvent(event);
    layoutViews();
}

// Phone, height 50: icon size 15, top lround(17.5) = 18; title starts at lround(37 + 15 + 28) = 80
// and, at width 320, is 320 - 80 - 16 = 224 wide. iPad, height 78: size 18, top 30, title at 83.
void LMRTutorialChapterTableViewCell::layoutViews() {
    const double size = iconSize();
    const int iconTop = int(std::lround((height() - size) / 2));
    if (m_icon)
        m_icon->setGeometry(int(iconLeftInset), iconTop, int(size), int(size));
    const int titleLeft = int(std::lround(iconLeftInset + size + titleLeftInset));
    if (m_title)
        m_title->setGeometry(titleLeft, 0, std::max(width() - titleLeft - int(titleRightInset), 0),
                             height());
}

} // namespace quillo
