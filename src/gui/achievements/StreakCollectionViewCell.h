#pragma once

#include "core/achievements/AchievementCells.h"

#include <QWidget>

class QLabel;

namespace quillo {

// One streak of the achievements tab: its name at the left, its length in days at the right and
// a hairline along the bottom (StreakRow has the texts).
//
// Object names for tests: "streakTitle", "streakDuration".
class StreakCollectionViewCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int separatorHeight = 1;

    explicit StreakCollectionViewCell(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* durationLabel() const { return m_durationLabel; }
    StreakType type() const { return m_row.type(); }
    void setType(StreakType type);
    const std::optional<Streak>& streak() const { return m_row.streak(); }
    void setStreak(const std::optional<Streak>& streak);
    void prepareForReuse();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts();
    void layoutLabels();

    StreakRow m_row;
    QLabel* m_titleLabel;
    QLabel* m_durationLabel;
};

} // namespace quillo
