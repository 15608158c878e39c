#include "LMRModuleElementPrint.h"

#include "platform/Format.h"

namespace quillo {

QString LMRModuleElementPrint::description() const {
    return format(u"%@: [<print/>]", {"LMRModuleElementPrint"});
}

} // namespace quillo
