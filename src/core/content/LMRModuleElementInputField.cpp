/*
 * Describes an input-field element for the console dump.
 */
#include "core/content/LMRModuleElementInputField.h"

#include "core/platform/Format.h"

namespace quillo {

QString LMRModuleElementInputField::description() const {
    // The text is fixed, since the field carries no data here.
    return format(u"%@: [input]", {"LMRModuleElementInputField"});
}

} // namespace quillo
