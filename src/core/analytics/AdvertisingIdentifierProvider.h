#pragma once

#include <QString>

#include <optional>

namespace quillo {

// The device's advertising identifier. The desktop has none, so this base answers nothing; a
// platform that has one overrides both answers.
class AdvertisingIdentifierProvider {
public:
    virtual ~AdvertisingIdentifierProvider() = default;

    // The identifier in its standard text form.
    virtual std::optional<QString> advertisingIdentifier() const;
    // The learner has opted out of advertising tracking.
    virtual bool isTrackingLimited() const;
};

} // namespace quillo
