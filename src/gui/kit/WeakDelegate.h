#pragma once

#include <QObject>
#include <QPointer>

namespace quillo {

// A delegate held weakly. Delegates are screens, which are QObjects: once the object is destroyed
// get() answers nullptr. A delegate that is no QObject is held as a plain pointer, and its owner
// must clear it before it goes away.
template <typename Delegate> class WeakDelegate {
public:
    void set(Delegate* delegate) {
        m_delegate = delegate;
        m_guard = dynamic_cast<QObject*>(delegate);
        m_guarded = !m_guard.isNull();
    }
    Delegate* get() const { return m_guarded && m_guard.isNull() ? nullptr : m_delegate; }

private:
    Delegate* m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_guarded = false;
};

} // namespace quillo
