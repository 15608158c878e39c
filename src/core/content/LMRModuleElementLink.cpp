/*
 * Describes a link element for the console dump as its text and address.
 */
#include "core/content/LMRModuleElementLink.h"

#include "core/platform/Format.h"

namespace quillo {

QString LMRModuleElementLink::description() const {
    // A link without an address prints "(null)" in place of one.
    return format(u"%@: [%@ -> %@]", {"LMRModuleElementLink", m_attributedString.string(),
                                      m_url ? m_url->toString() : QStringLiteral("(null)")});
}

} // namespace quillo
