#pragma once

#include "core/style/DeviceProfile.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace quillo {

// A course card of the course overview: a white card with round corners, stacked from the top
// as a header (difficulty, estimated time, icon, title and, for a favourite, a checkmark), the
// prerequisite rows when the course has any, the description, which takes the height the others
// leave, and the footer button. The overview fills the header and makes the other sections each
// time it fills the card; reuse drops them.
//
// Object names for tests: "cardDifficulty", "cardEstimatedTime", "cardName", "cardIcon",
// "cardCheckmark", "cardHeader".
class LMRTutorialCollectionViewCell : public QWidget {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 5.5;
    static constexpr int difficultyLeft = 10;
    static constexpr int difficultyTop = 15;
    static constexpr int estimatedTimeRight = 10;
    static constexpr int estimatedTimeTop = 10;
    static constexpr int estimatedTimeHeight = 22;
    static constexpr int estimatedTimePadding = 16;
    static constexpr double estimatedTimeCornerRadius = 2;
    static constexpr int iconTop = 35;
    static constexpr int nameSpacing = 8;
    static constexpr int checkmarkSize = 16;
    static constexpr int checkmarkRight = 10;
    static constexpr int checkmarkSpacing = 8;
    static double difficultyFontSize(const DeviceProfile& profile = DeviceProfile::current());
    static double estimatedTimeFontSize(const DeviceProfile& profile = DeviceProfile::current());
    static double nameFontSize(const DeviceProfile& profile = DeviceProfile::current());

    explicit LMRTutorialCollectionViewCell(QWidget* parent = nullptr);

    QLabel* difficultyLabel() const { return m_difficultyLabel; }
    QLabel* estimatedTimeLabel() const { return m_estimatedTimeLabel; }
    QLabel* tutorialNameLabel() const { return m_tutorialNameLabel; }
    QLabel* icon() const { return m_icon; }
    QWidget* headerView() const { return m_header; }
    QLabel* checkmarkIcon() const { return m_checkmark; }
    QWidget* prerequisitesView() const { return m_prerequisites; }
    QWidget* descriptionView() const { return m_description; }
    QWidget* footerView() const { return m_footer; }

    void showCheckmark();
    // Takes the sections; `prerequisites` may be null. The prerequisites take 48 points for each
    // prerequisite the course lists.
    void setSections(QWidget* prerequisites, qsizetype prerequisiteCount, QWidget* description,
                     QWidget* footer);
    // Empties the header and drops the other sections.
    void prepareForReuse();
    // Places the header's views for their current contents.
    void layoutHeader();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSections();

    QWidget* m_header;
    QLabel* m_difficultyLabel;
    QLabel* m_estimatedTimeLabel;
    QLabel* m_tutorialNameLabel;
    QLabel* m_icon;
    QPointer<QLabel> m_checkmark;
    QPointer<QWidget> m_prerequisites;
    QPointer<QWidget> m_description;
    QPointer<QWidget> m_footer;
    qsizetype m_prerequisiteCount = 0;
};

} // namespace quillo
