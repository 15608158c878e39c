#include "LMRModuleElementText.h"

#include "platform/Format.h"

namespace quillo {

QString LMRModuleElementText::description() const {
    return format(u"%@: [%@]", {"LMRModuleElementText", m_attributedString.string()});
}

} // namespace quillo
