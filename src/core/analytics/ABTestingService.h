#pragma once

#include <QString>

namespace quillo {

// The second experiments service: its shared instance and its API key, a deployment setting
// ("taplyticsAPIKey").
class ABTestingService {
public:
    static ABTestingService& shared();
    static QString taplyticsAPIKey();
};

} // namespace quillo
