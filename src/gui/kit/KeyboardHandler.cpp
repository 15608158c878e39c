/*
 * Each keyboard signal from the shared source reaches one of three handlers, which all end in
 * animate(): show and change share one path, and change forwards only when its end-frame size
 * differs from the stored one. Hide resets the stored size to zero and moves the constraint back
 * to minus the padding. The stored size is the only state kept between notifications. animate()
 * hands the move to the constraint and calls the delegate's completion() at its end, looking the
 * delegate up again then.
 */
#include "gui/kit/KeyboardHandler.h"

#include "gui/kit/LayoutConstraint.h"

#include "core/constants/UIConstants.h"

#include <QWidget>

namespace quillo {

namespace {
double paddingOf(KeyboardHandlerDelegate* delegate) {
    return delegate->padding().value_or(UIConstants::defaultPadding);
}
} // namespace

KeyboardHandler::KeyboardHandler(QObject* parent) : QObject(parent) {
    registerForKeyboardNotifications();
}

void KeyboardHandler::registerForKeyboardNotifications() {
    KeyboardEvents& events = KeyboardEvents::shared();
    connect(&events, &KeyboardEvents::keyboardWillShow, this,
            &KeyboardHandler::keyboardWillShowWithNotification);
    connect(&events, &KeyboardEvents::keyboardWillHide, this,
            &KeyboardHandler::keyboardWillHideWithNotification);
    connect(&events, &KeyboardEvents::keyboardWillChangeFrame, this,
            &KeyboardHandler::keyboardWillChangeWithNotification);
}

void KeyboardHandler::deregisterForKeyboardNotifications() {
    disconnect(&KeyboardEvents::shared(), nullptr, this, nullptr);
}

void KeyboardHandler::keyboardWillShowWithNotification(const KeyboardNotification& notification) {
    KeyboardHandlerDelegate* delegate = m_delegate.get();
    if (!notification.userInfo || !delegate)
        return;
    LayoutConstraint* constraint = delegate->bottomConstraint();
    if (!constraint)
        return;
    const KeyboardNotification::UserInfo& info = *notification.userInfo;
    // Without an end frame nothing moves, but the animation and its completion still run.
    double constant = constraint->constant();
    if (info.endFrame) {
        // A repeat of the size already handled returns before animate(), so no completion()
        // follows it either.
        if (info.endFrame->size() == m_keyboardSize)
            return;
        m_keyboardSize = info.endFrame->size();
        // For example, an end frame 300 high with padding 16 and a visible tab bar 49 high gives
        // -(300 + 16) + 49 = -267.
        constant = -(info.endFrame->height() + paddingOf(delegate));
        if (const QWidget* tabBar = delegate->tabBar(); tabBar && !tabBar->isHidden())
            constant += tabBar->height();
    }
    animate(constraint, constant, info);
    // This runs once the animation has been started, not when it has finished.
    if (info.endFrame)
        delegate->setupUIFor(info.endFrame->size());
}

void KeyboardHandler::keyboardWillHideWithNotification(const KeyboardNotification& notification) {
    KeyboardHandlerDelegate* delegate = m_delegate.get();
    if (!notification.userInfo || !delegate)
        return;
    LayoutConstraint* constraint = delegate->bottomConstraint();
    if (!constraint)
        return;
    // Clearing the size means a later show at the earlier size is not taken as a repeat and does
    // move the content.
    m_keyboardSize = QSizeF(0, 0);
    animate(constraint, -paddingOf(delegate), *notification.userInfo);
    delegate->setupUIFor(QSizeF(0, 0));
}

void KeyboardHandler::keyboardWillChangeWithNotification(const KeyboardNotification& notification) {
    if (!notification.userInfo || !notification.userInfo->endFrame)
        return;
    // The show path checks the size again and returns early on a match, which this test already
    // rules out.
    if (notification.userInfo->endFrame->size() != m_keyboardSize)
        keyboardWillShowWithNotification(notification);
}

void KeyboardHandler::animate(LayoutConstraint* constraint, double constant,
                              const KeyboardNotification::UserInfo& info) {
    // A notification without a duration moves at once.
    constraint->animateToConstant(constant, info.animationDuration.value_or(0), this, [this] {
        // The delegate is held weakly and read again here, so one that is gone by the end gets no
        // call.
        if (KeyboardHandlerDelegate* delegate = m_delegate.get())
            delegate->completion();
    });
}

} // namespace quillo
