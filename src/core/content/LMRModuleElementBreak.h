#pragma once

#include "core/content/LMRModuleElement.h"

namespace quillo {

// A line break between inline elements.
class LMRModuleElementBreak final : public LMRModuleElement {
public:
    QString description() const override;
};

} // namespace quillo
