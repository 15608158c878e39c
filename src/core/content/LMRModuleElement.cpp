#include "LMRModuleElement.h"

namespace quillo {

LMRModuleElement::~LMRModuleElement() = default;

} // namespace quillo
