#pragma once

#include "core/content/LMRModuleElement.h"

namespace quillo {

// The place where the learner types code or a value.
class LMRModuleElementInputField final : public LMRModuleElement {
public:
    QString description() const override;
};

} // namespace quillo
