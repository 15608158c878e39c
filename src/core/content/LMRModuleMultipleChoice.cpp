#include "LMRModuleMultipleChoice.h"

#include "Shuffle.h"

namespace quillo {

LMRModuleMultipleChoice::LMRModuleMultipleChoice(
    const QList<LMRModuleMultipleChoiceOption>& options)
    : LMRModule({}, LMRModuleVisibilityAlways), m_options(shuffled(options)) {}

LMRModuleMultipleChoice::~LMRModuleMultipleChoice() = default;

QList<LMRModuleMultipleChoiceOption> LMRModuleMultipleChoice::randomizeOptions() const {
    return shuffled(m_options);
}

} // namespace quillo
