#include "AlertPresenter.h"

namespace quillo {

namespace {
AlertPresenter::Hook& installedHook() {
    static AlertPresenter::Hook hook;
    return hook;
}
} // namespace

void AlertPresenter::presentAlert(const Alert& alert) {
    // A copy: the hook may install another while it answers.
    if (const Hook hook = installedHook()) {
        if (alert.completion)
            alert.completion();
        hook(alert);
    } else {
        showAlert(alert);
    }
}

void AlertPresenter::setHook(Hook hook) {
    installedHook() = std::move(hook);
}

} // namespace quillo
