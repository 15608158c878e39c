#pragma once

#include <QString>

namespace quillo {

// An inline element of a text or code module.
class LMRModuleElement {
public:
    virtual ~LMRModuleElement();
    // A short text for the parser's console dump.
    virtual QString description() const = 0;
};

} // namespace quillo
