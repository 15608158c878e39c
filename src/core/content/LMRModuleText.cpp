#include "core/content/LMRModuleText.h"

namespace quillo {

// Out of line so the class has one home for its virtual table.
LMRModuleText::~LMRModuleText() = default;

} // namespace quillo
