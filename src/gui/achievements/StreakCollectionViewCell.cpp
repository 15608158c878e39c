/*
 * Lays out a streak row's name and length by hand and draws its bottom separator, with the texts
 * coming from a StreakRow. Each setter and prepareForReuse updates the row first and then calls
 * showTexts, which resets both labels and lays them out again.
 */
#include "gui/achievements/StreakCollectionViewCell.h"

#include "gui/browse/CourseLabels.h"
#include "gui/kit/Colors.h"

#include "core/constants/UIConstants.h"

#include <QLabel>
#include <QPainter>

namespace quillo {

StreakCollectionViewCell::StreakCollectionViewCell(QWidget* parent)
    : QWidget(parent), m_titleLabel(CourseLabels::plainLabel(QStringLiteral("streakTitle"),
                                                             UIConstants::streakTitleFont(),
                                                             Color::mediumGray(), this)),
      m_durationLabel(CourseLabels::plainLabel(QStringLiteral("streakDuration"),
                                               UIConstants::streakDurationFont(),
                                               Color::colorWithHexString(u"#585858"), this)) {
    m_durationLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void StreakCollectionViewCell::setType(StreakType type) {
    m_row.setType(type);
    showTexts();
}

void StreakCollectionViewCell::setStreak(const std::optional<Streak>& streak) {
    m_row.setStreak(streak);
    showTexts();
}

void StreakCollectionViewCell::prepareForReuse() {
    m_row.prepareForReuse();
    showTexts();
}

void StreakCollectionViewCell::showTexts() {
    m_titleLabel->setText(m_row.title());
    m_durationLabel->setText(m_row.duration());
    // Laid out again because the length label's width follows its text.
    layoutLabels();
}

void StreakCollectionViewCell::resizeEvent(QResizeEvent*) {
    layoutLabels();
}

void StreakCollectionViewCell::layoutLabels() {
    // With content from x 8 to 307 (300 wide) and a length hint of 60, the length takes x 248 to
    // 307 and the name takes 240 from x 8. A hint wider than 300 is clipped to 300, leaving the
    // name no width.
    const QRect content = rect().marginsRemoved(UIConstants::layoutMargins().toMargins());
    // The length keeps its whole text; the name takes the rest of the row.
    const int durationWidth = std::min(m_durationLabel->sizeHint().width(), content.width());
    m_durationLabel->setGeometry(content.right() + 1 - durationWidth, content.top(), durationWidth,
                                 content.height());
    m_titleLabel->setGeometry(content.left(), content.top(), content.width() - durationWidth,
                              content.height());
}

void StreakCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A band separatorHeight tall, painted under the labels since they are children.
    painter.fillRect(0, height() - separatorHeight, width(), separatorHeight,
                     Colors::qcolor(Color::border()));
}

} // namespace quillo
