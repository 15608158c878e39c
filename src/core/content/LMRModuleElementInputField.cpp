#include "LMRModuleElementInputField.h"

#include "platform/Format.h"

namespace quillo {

QString LMRModuleElementInputField::description() const {
    return format(u"%@: [input]", {"LMRModuleElementInputField"});
}

} // namespace quillo
