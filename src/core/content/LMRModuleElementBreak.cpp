/*
 * Describes a line-break element for the console dump.
 */
#include "core/content/LMRModuleElementBreak.h"

#include "core/platform/Format.h"

namespace quillo {

QString LMRModuleElementBreak::description() const {
    // The text is fixed, since a break carries no data.
    return format(u"%@: [<br>]", {"LMRModuleElementBreak"});
}

} // namespace quillo
