#pragma once

#include "core/app/ApplicationShell.h"

namespace quillo {

// The look of the bars, tab items and switches: what the application controller applied at
// launch (the platform's appearance proxies), or the controller's values until then. Widgets
// read it when they are made and when they paint.
class Appearance {
public:
    static const ApplicationAppearance& current();
    static void setCurrent(const ApplicationAppearance& appearance);
};

} // namespace quillo
