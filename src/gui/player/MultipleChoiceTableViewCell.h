#pragma once

#include "gui/player/ExerciseButton.h"

#include "core/player/MultipleChoiceCellLook.h"
#include "core/style/StyledText.h"

namespace quillo {

class StyledTextParagraph;

// One option card of the multiple-choice exercise: the option's text on a white card with a
// soft shadow, and, once the answers are shown, a checkmark at the right of a correct option. A
// ticked card turns sky blue with white text; unticked, the text takes its own colours again.
// A click, Space or Return (clicked()) asks for a toggle; the module view decides and sets the
// tick. Up and Down move the focus between the options.
class MultipleChoiceTableViewCell : public ExerciseButton {
    Q_OBJECT
public:
    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 12;
    static constexpr int minimumHeight = 44;
    static constexpr int accessoryWidth = 32;
    static constexpr double shadowOpacity = 0.15;

    explicit MultipleChoiceTableViewCell(QWidget* parent = nullptr);

    const StyledText& attributedString() const;
    void setAttributedString(const StyledText& text);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The checkmark of a correct option, shown once the answers are.
    void setAnswer(bool showAnswers, bool correct);
    const MultipleChoiceCellLook& look() const { return m_look; }
    StyledTextParagraph* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();

    StyledTextParagraph* m_label;
    bool m_selected = false;
    bool m_showAnswers = false;
    bool m_correct = false;
    MultipleChoiceCellLook m_look;
};

} // namespace quillo
