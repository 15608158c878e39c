#include "gui/browse/LMRTutorialChapterTableViewCell.h"

#include "core/style/Device.h"
#include "gui/kit/Colors.h"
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
    : LMRTableViewCell(parent), m_icon(new QLabel(this)), m_title(new QLabel(this)) {
    setBackgroundColor(Colors::qcolor(Color::tabBarBackgroundColor()));
    m_icon->setObjectName(QStringLiteral("lessonIcon"));
    m_icon->setAlignment(Qt::AlignCenter);
    m_title->setObjectName(QStringLiteral("lessonTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Fonts::qfont(Font::mediumWithSize(titleFontSize())));
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, Colors::qcolor(Color::appColor()));
    m_title->setPalette(palette);
    for (QLabel* label : {m_icon, m_title})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LMRTutorialChapterTableViewCell::setCellType(CellType type) {
    m_cellType = type;
    update();
}

double LMRTutorialChapterTableViewCell::separatorInset() const {
    return m_cellType == CellType::challenge ? challengeSeparatorInset : lessonSeparatorInset;
}

void LMRTutorialChapterTableViewCell::prepareForReuse() {
    m_icon->clear();
    m_title->clear();
    setCellType(CellType::lesson);
}

void LMRTutorialChapterTableViewCell::paintEvent(QPaintEvent* event) {
    LMRTableViewCell::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRectF(separatorInset(), height() - separatorWidth,
                            std::max(width() - separatorInset(), 0.0), separatorWidth),
                     Colors::qcolor(Color::border()));
}

void LMRTutorialChapterTableViewCell::resizeEvent(QResizeEvent* event) {
    LMRTableViewCell::resizeEvent(event);
    const double size = iconSize();
    const int iconTop = int(std::lround((height() - size) / 2));
    m_icon->setGeometry(int(iconLeftInset), iconTop, int(size), int(size));
    const int titleLeft = int(std::lround(iconLeftInset + size + titleLeftInset));
    m_title->setGeometry(titleLeft, 0, std::max(width() - titleLeft - int(titleRightInset), 0),
                         height());
}

} // namespace quillo
