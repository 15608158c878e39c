/*
 * Builds multiple-choice modules whose options are stored shuffled once, with later reshuffles on
 * request.
 */
#include "core/content/LMRModuleMultipleChoice.h"

#include "core/content/Shuffle.h"

namespace quillo {

// A multiple-choice module has no inline elements and is always visible.
LMRModuleMultipleChoice::LMRModuleMultipleChoice(
    const QList<LMRModuleMultipleChoiceOption>& options)
    : LMRModule({}, LMRModuleVisibilityAlways), m_options(shuffled(options)) {}

LMRModuleMultipleChoice::~LMRModuleMultipleChoice() = default;

// Each call returns another shuffle of the stored order.
QList<LMRModuleMultipleChoiceOption> LMRModuleMultipleChoice::randomizeOptions() const {
    return shuffled(m_options);
}

} // namespace quillo
