#pragma once

#include "core/backend/APIBaseService.h"

#include <functional>

namespace quillo {

// Registers a visit of this application with the backend.
class MultiAppService final : public APIBaseService {
    Q_OBJECT
public:
    static MultiAppService& shared();

    // POST "user/visits" with {"appName": "quillo"}.
    void registerAppVisitWithSuccess(std::function<void()> success, Failure failure);
};

} // namespace quillo
