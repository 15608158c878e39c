/*
 * Routes alerts either to a process-wide test hook or to a presenter's own showAlert; the hook and
 * the application presenter live in function-local statics shared by every presenter.
 */
#include "core/platform/AlertPresenter.h"

#include "core/platform/Localization.h"

namespace quillo {

namespace {
AlertPresenter::Hook& installedHook() {
    static AlertPresenter::Hook hook;
    return hook;
}

std::weak_ptr<AlertPresenter>& applicationPresenter() {
    static std::weak_ptr<AlertPresenter> presenter;
    return presenter;
}
} // namespace

void AlertPresenter::presentAlert(const Alert& alert) {
    // A copy: the hook may install another while it answers.
    if (const Hook hook = installedHook()) {
        // With a hook, the completion runs before the hook answers, so code waiting for the alert
        // to appear has already run when an action is chosen.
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

void AlertPresenter::setApplicationPresenter(std::weak_ptr<AlertPresenter> presenter) {
    applicationPresenter() = std::move(presenter);
}

void AlertPresenter::presentApplicationNotice(const QString& titleKey, const QString& messageKey) {
    const Alert alert{Localization::localizedString(titleKey),
                      Localization::localizedString(messageKey),
                      {{Localization::localizedString(QStringLiteral("OK")), {}}}};
    // The weak pointer is locked only for this call; when that presenter is gone nothing is shown
    // and nothing is queued.
    if (const Hook hook = installedHook())
        hook(alert);
    else if (const auto presenter = applicationPresenter().lock())
        presenter->showAlert(alert);
}

} // namespace quillo
