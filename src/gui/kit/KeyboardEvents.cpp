/*
 * Fetches the shared source from the current services, through a lambda that can reach the private
 * constructor.
 */
#include "gui/kit/KeyboardEvents.h"

#include "core/platform/Services.h"

namespace quillo {

KeyboardEvents& KeyboardEvents::shared() {
    return Services::current().get<KeyboardEvents>(
        [] { return std::shared_ptr<KeyboardEvents>(new KeyboardEvents); });
}

} // namespace quillo
