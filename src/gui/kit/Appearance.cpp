/*
 * Keeps the shared appearance in a function-local static that is filled from the controller's
 * values on first use. setCurrent overwrites that same copy, so every later reader sees it.
 */
#include "gui/kit/Appearance.h"

#include "core/app/AppController.h"

namespace quillo {

namespace {
ApplicationAppearance& applied() {
    static ApplicationAppearance appearance = AppController::applicationAppearance();
    return appearance;
}
} // namespace

const ApplicationAppearance& Appearance::current() {
    return applied();
}

void Appearance::setCurrent(const ApplicationAppearance& appearance) {
    applied() = appearance;
}

} // namespace quillo
