#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

namespace quillo {

class AdvertisingIdentifierProvider;
class AppAnalyticsClient;
class AttributionClient;
class DeviceTokenSender;
class ProductAnalyticsClient;

// The outside services that analytics reaches. The application runs on the local clients, which
// write JSON lines to the application data folder so nothing leaves the machine; tests install
// recording fakes in their place.
struct AnalyticsBackends {
    std::shared_ptr<AppAnalyticsClient> appAnalytics;
    std::shared_ptr<AttributionClient> attribution;
    // Makes the product-analytics client from its project token; only the experiments service's
    // start calls it.
    std::function<std::shared_ptr<ProductAnalyticsClient>(const QString& token)>
        makeProductAnalytics;
    // The product-analytics client once made; absent before, and calls to it reach nothing.
    std::shared_ptr<ProductAnalyticsClient> productAnalytics;
    std::shared_ptr<AdvertisingIdentifierProvider> advertisingIdentifier;
    // Absent until the device-tokens service is connected; no identifier is sent without it.
    std::shared_ptr<DeviceTokenSender> deviceTokens;

    // The desktop services: the local clients and an advertising identifier that answers nothing.
    static AnalyticsBackends local();
    // The services of the process: the desktop ones until something else is assigned.
    static AnalyticsBackends& current();

    // The local clients' file format: appends the record, stamped with the current time under
    // "time", as one line of the named file in the data folder. A file that cannot be written
    // drops the record, as an outside service would.
    static void appendRecord(const QString& fileName, QJsonObject record);
};

} // namespace quillo
