#pragma once

#include <QMetaType>
#include <QObject>
#include <QRectF>

#include <optional>

namespace quillo {

// One keyboard notification. `userInfo` is empty for a notification that came without any; the
// end frame and the animation duration (seconds) are each optional within it.
struct KeyboardNotification {
    struct UserInfo {
        std::optional<QRectF> endFrame;
        std::optional<double> animationDuration;
    };
    std::optional<UserInfo> userInfo;
};

// Where keyboard handlers hear that an on-screen keyboard will show, change its frame or hide.
// The desktop has no on-screen keyboard, so in the application nothing ever emits these signals:
// the source stays silent and the handlers never move anything. Tests (and a future input method
// with an on-screen keyboard) emit them on the shared source.
class KeyboardEvents : public QObject {
    Q_OBJECT
public:
    static KeyboardEvents& shared();

Q_SIGNALS:
    void keyboardWillShow(const quillo::KeyboardNotification& notification);
    void keyboardWillChangeFrame(const quillo::KeyboardNotification& notification);
    void keyboardWillHide(const quillo::KeyboardNotification& notification);

private:
    KeyboardEvents() = default;
};

} // namespace quillo

Q_DECLARE_METATYPE(quillo::KeyboardNotification)
