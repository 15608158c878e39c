#pragma once

#include "core/content/LMRModuleElement.h"

namespace quillo {

// A print marker written directly into a text or code module; no view shows it.
class LMRModuleElementPrint final : public LMRModuleElement {
public:
    QString description() const override;
};

} // namespace quillo
