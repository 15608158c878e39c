/*
 * Keeps named handlers in registration order and delivers each post synchronously. Each
 * registration returns an Observer that removes its entry when it is reset, moved over or
 * destroyed. Observers reach the centre through a weak pointer to a shared cell that the centre
 * owns, so an Observer that outlives its centre finds nothing to remove.
 */
#include "core/platform/NotificationCenter.h"

#include <algorithm>

namespace quillo {

NotificationCenter::Observer& NotificationCenter::Observer::operator=(Observer&& other) noexcept {
    if (this != &other) {
        // Unregisters what this observer held before taking over the other's; the moved-from one
        // is left with id 0 and does nothing when destroyed.
        reset();
        m_center = std::move(other.m_center);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

NotificationCenter::Observer::~Observer() {
    reset();
}

void NotificationCenter::Observer::reset() {
    if (m_id == 0)
        return;
    if (auto center = m_center.lock())
        (*center)->remove(m_id);
    m_id = 0;
    m_center.reset();
}

// The shared cell dies with the centre, which expires every observer's weak pointer.
NotificationCenter::NotificationCenter() : m_self(std::make_shared<NotificationCenter*>(this)) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Observer NotificationCenter::addObserver(const QString& name, Handler handler) {
    // Ids start at 1, so 0 marks an empty Observer.
    const quint64 id = m_nextId++;
    m_entries.push_back({id, name, std::make_shared<Handler>(std::move(handler))});
    return Observer(m_self, id);
}

void NotificationCenter::post(const QString& name, std::any object) {
    const Notification notification{name, std::move(object)};
    // Observers may add or remove observers while they run: walk a snapshot, and skip entries
    // removed in the meantime.
    std::vector<std::pair<quint64, std::shared_ptr<Handler>>> targets;
    for (const Entry& e : m_entries) {
        if (e.name == name)
            targets.emplace_back(e.id, e.handler);
    }
    for (const auto& [id, handler] : targets) {
        const bool stillRegistered = std::any_of(m_entries.begin(), m_entries.end(),
                                                 [id = id](const Entry& e) { return e.id == id; });
        if (stillRegistered)
            (*handler)(notification);
    }
}

void NotificationCenter::remove(quint64 id) {
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

} // namespace quillo
