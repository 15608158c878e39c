#pragma once

#include "core/content/LMRModule.h"
#include "core/content/LMRModuleMultipleChoiceOption.h"

namespace quillo {

// A multiple-choice exercise: always visible, its options shown in a shuffled order.
class LMRModuleMultipleChoice final : public LMRModule {
public:
    explicit LMRModuleMultipleChoice(const QList<LMRModuleMultipleChoiceOption>& options);
    ~LMRModuleMultipleChoice() override;

    const QList<LMRModuleMultipleChoiceOption>& options() const { return m_options; }
    // A new shuffled copy of the options; the module keeps its own order.
    QList<LMRModuleMultipleChoiceOption> randomizeOptions() const;

private:
    QList<LMRModuleMultipleChoiceOption> m_options;
};

} // namespace quillo
