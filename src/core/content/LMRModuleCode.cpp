#include "core/content/LMRModuleCode.h"

namespace quillo {

// Out of line so the class has one home for its virtual table.
LMRModuleCode::~LMRModuleCode() = default;

} // namespace quillo
