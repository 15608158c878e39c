#pragma once

#include "gui/kit/TappableCell.h"

class QLabel;

namespace quillo {

// A course capsule of the course selection page: the course title on a light grey capsule, or
// white on purple while the capsule is the selected one. Its size is set by its page, from the
// title (OnboardingQuestionLayout::capsuleSize). A click, Space or Return on it reports
// clicked().
//
// Object names for tests: "capsuleTitle".
class CourseSelectionCollectionViewCell : public TappableCell {
    Q_OBJECT
public:
    explicit CourseSelectionCollectionViewCell(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_titleLabel; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The capsule's fill now.
    QColor capsuleColor() const;

    void setCapsuleSize(QSizeF size);
    QSize sizeHint() const override;

    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_titleLabel;
    bool m_selected = false;
    QSizeF m_capsuleSize;
};

} // namespace quillo
