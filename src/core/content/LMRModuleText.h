#pragma once

#include "core/content/LMRModule.h"

namespace quillo {

// A paragraph of explanatory text.
class LMRModuleText final : public LMRModule {
public:
    using LMRModule::LMRModule;
    ~LMRModuleText() override;
};

} // namespace quillo
