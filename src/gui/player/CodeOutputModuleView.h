#pragma once

#include "core/style/StyledText.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace quillo {

class LMRModuleElementOutput;
class LMRModuleElementSelectionOption;
class StyledTextParagraph;

// The dark card under a code module that shows one program output: the fixed output of the
// module's output element, or the one the lesson screen picked for the learner's answer. Its
// height is that of the wrapped text inside its margins plus the room of its shadow; it has none
// until an output is shown.
//
// Object names for tests: "codeOutput", "codeOutputLabel".
class CodeOutputModuleView : public QWidget {
    Q_OBJECT
public:
    static constexpr double margin = 8;
    static constexpr double shadowOpacity = 0.15;

    explicit CodeOutputModuleView(std::shared_ptr<const LMRModuleElementOutput> output,
                                  QWidget* parent = nullptr);

    // Shows the text, or the fixed output when none is given, and becomes visible. Nothing
    // happens when there is no such output or its text is empty: the card keeps what it showed.
    void showOutput(const std::optional<StyledText>& output);
    // The output that echoes the learner's input; the fixed output when the element has none.
    void showOutputWithUserInput(const QString& input);
    // The output that answers the option; the fixed output when the element has none for it.
    void showOutputWithSelectionOption(const LMRModuleElementSelectionOption& option);
    // None until an output was shown.
    std::optional<StyledText> shownOutput() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabel();

    std::shared_ptr<const LMRModuleElementOutput> m_output;
    // Made with the first output shown.
    StyledTextParagraph* m_outputLabel = nullptr;
};

} // namespace quillo
