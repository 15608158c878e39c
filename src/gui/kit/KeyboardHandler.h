#pragma once

#include "gui/kit/KeyboardEvents.h"
#include "gui/kit/WeakDelegate.h"

#include <QObject>
#include <QSizeF>

#include <optional>

class QWidget;

namespace quillo {

class LayoutConstraint;

// The screen a keyboard handler keeps clear of the keyboard.
class KeyboardHandlerDelegate {
public:
    virtual ~KeyboardHandlerDelegate() = default;
    // The distance of the content's bottom edge above the bottom of its container (0 or negative);
    // nullptr makes the handler ignore keyboard notifications.
    virtual LayoutConstraint* bottomConstraint() = 0;
    // After each show or hide animation.
    virtual void completion() = 0;
    // Space kept between keyboard and content; none gives UIConstants::defaultPadding (16).
    virtual std::optional<double> padding() { return std::nullopt; }
    // A tab bar already below the content: while it is not hidden its height comes off the
    // distance.
    virtual QWidget* tabBar() { return nullptr; }
    // The new keyboard size, zero when it hides, so the screen can rearrange itself.
    virtual void setupUIFor(QSizeF keyboardSize) { Q_UNUSED(keyboardSize) }
};

// Keeps a screen's content clear of the on-screen keyboard: when the keyboard comes up or changes
// size, the delegate's bottom constraint moves to minus (keyboard height + padding), less the
// height of a visible tab bar; when it hides, to minus the padding; each change animates with the
// keyboard's duration and ends with the delegate's completion(). A size equal to the last one
// handled changes nothing. The handler listens to KeyboardEvents::shared() from its construction:
// on the desktop that source is silent, so the handler never moves anything there.
//
// The screen makes its handler when it is made and sets itself as delegate once its view has
// loaded (held weakly: a delegate gone by the end of an animation gets no completion). Calling
// registerForKeyboardNotifications() again makes every notification count twice.
class KeyboardHandler : public QObject {
    Q_OBJECT
public:
    explicit KeyboardHandler(QObject* parent = nullptr);

    KeyboardHandlerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(KeyboardHandlerDelegate* delegate) { m_delegate.set(delegate); }
    // The end-frame size of the last handled appearance or change; zero once hidden.
    QSizeF keyboardSize() const { return m_keyboardSize; }
    bool showingKeyboard() const { return m_keyboardSize.height() > 0; }

    void registerForKeyboardNotifications();
    void deregisterForKeyboardNotifications();

private:
    void keyboardWillShowWithNotification(const KeyboardNotification& notification);
    void keyboardWillHideWithNotification(const KeyboardNotification& notification);
    void keyboardWillChangeWithNotification(const KeyboardNotification& notification);
    void animate(LayoutConstraint* constraint, double constant,
                 const KeyboardNotification::UserInfo& info);

    WeakDelegate<KeyboardHandlerDelegate> m_delegate;
    QSizeF m_keyboardSize{0, 0};
};

} // namespace quillo
