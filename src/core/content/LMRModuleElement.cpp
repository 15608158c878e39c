/*
 * Gives the abstract inline element its out-of-line virtual destructor.
 */
#include "core/content/LMRModuleElement.h"

namespace quillo {

LMRModuleElement::~LMRModuleElement() = default;

} // namespace quillo
