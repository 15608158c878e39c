#pragma once

#include "core/content/LMRModule.h"

namespace quillo {

// A block of code; all its text is in the code font.
class LMRModuleCode final : public LMRModule {
public:
    using LMRModule::LMRModule;
    ~LMRModuleCode() override;
};

} // namespace quillo
