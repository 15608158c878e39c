/*
 * Builds inline selection elements whose options are stored already shuffled.
 */
#include "core/content/LMRModuleElementSelection.h"

#include "core/content/Shuffle.h"
#include "core/platform/Format.h"

namespace quillo {

// Stores a shuffled copy, so options() is in random order, not file order.
LMRModuleElementSelection::LMRModuleElementSelection(
    const QList<LMRModuleElementSelectionOption>& options)
    : m_options(shuffled(options)) {}

// Each call shuffles the stored order again.
QList<LMRModuleElementSelectionOption> LMRModuleElementSelection::randomizeOptions() const {
    return shuffled(m_options);
}

// Reports only the option count.
QString LMRModuleElementSelection::description() const {
    return format(u"%@: [%ld options]", {"LMRModuleElementSelection", m_options.size()});
}

} // namespace quillo
