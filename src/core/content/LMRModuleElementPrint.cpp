/*
 * Describes a print-marker element for the console dump.
 */
#include "core/content/LMRModuleElementPrint.h"

#include "core/platform/Format.h"

namespace quillo {

QString LMRModuleElementPrint::description() const {
    // The text is fixed, since the marker carries no data.
    return format(u"%@: [<print/>]", {"LMRModuleElementPrint"});
}

} // namespace quillo
