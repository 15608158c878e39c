#pragma once

#include "gui/browse/LMRSwipeTableViewCell.h"

#include "core/style/DeviceProfile.h"

class QLabel;

namespace quillo {

class LMRProgressView;

// A course row of the favourite-course list: the course's picture at the left, its difficulty
// above its title beside it, and the progress view at the right; a swipe to the left reveals the
// buttons the list sets. The list fills the row; the row holds no course.
//
// Object names for tests: "courseIcon", "courseDifficulty", "courseName", "progressView".
class LMRTutorialTableViewCell : public LMRSwipeTableViewCell {
    Q_OBJECT
public:
    static constexpr int iconLeft = 22;
    static constexpr int labelSpacing = 22;
    static int progressLeftPadding(const DeviceProfile& profile = DeviceProfile::current());

    explicit LMRTutorialTableViewCell(QWidget* parent = nullptr);

    QLabel* icon() const { return m_icon; }
    QLabel* difficultyLabel() const { return m_difficultyLabel; }
    QLabel* nameLabel() const { return m_nameLabel; }
    LMRProgressView* progressView() const { return m_progressView; }
    void setIconImage(const QString& imageName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent();

    QLabel* m_icon;
    QLabel* m_difficultyLabel;
    QLabel* m_nameLabel;
    LMRProgressView* m_progressView;
};

} // namespace quillo
