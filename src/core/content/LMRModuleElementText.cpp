/*
 * Describes a text element for the console dump by its plain string.
 */
#include "core/content/LMRModuleElementText.h"

#include "core/platform/Format.h"

namespace quillo {

// Styles are dropped; only the characters appear.
QString LMRModuleElementText::description() const {
    return format(u"%@: [%@]", {"LMRModuleElementText", m_attributedString.string()});
}

} // namespace quillo
