#pragma once

#include "core/content/LMRModuleElement.h"
#include "core/content/LMRModuleElementOutputOption.h"

#include <QList>

#include <optional>

namespace quillo {

// The program output shown after an answer. Every answer is in the code font and the output
// colour; none is given when the chosen option is missing or empty.
class LMRModuleElementOutput final : public LMRModuleElement {
public:
    // The options stay in file order.
    explicit LMRModuleElementOutput(QList<LMRModuleElementOutputOption> options)
        : m_options(std::move(options)) {}

    const QList<LMRModuleElementOutputOption>& options() const { return m_options; }

    // Where the learner's input goes in an output text: "<print/>".
    static QString printMarker();

    // The fixed output: the first option.
    std::optional<StyledText> getOutput() const;
    // The first option, in file order, that answers the selection option with this number.
    std::optional<StyledText> getOutputForSelectionOptionWithNumber(qint64 number) const;
    // The first option with its first "<print/>" marker replaced by the learner's input; its own
    // fonts stay.
    std::optional<StyledText> getOutputForUserInput(const QString& input) const;

    QString description() const override;

private:
    QList<LMRModuleElementOutputOption> m_options;
};

} // namespace quillo
