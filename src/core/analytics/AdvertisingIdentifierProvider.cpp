/*
 * Gives the base answers, no identifier and tracking not limited, so collectIDFA sends nothing
 * through this provider.
 */
#include "core/analytics/AdvertisingIdentifierProvider.h"

namespace quillo {

std::optional<QString> AdvertisingIdentifierProvider::advertisingIdentifier() const {
    return std::nullopt;
}

bool AdvertisingIdentifierProvider::isTrackingLimited() const {
    return false;
}

} // namespace quillo
