#include "KeyboardEvents.h"

namespace quillo {

KeyboardEvents& KeyboardEvents::shared() {
    static KeyboardEvents events;
    return events;
}

} // namespace quillo
