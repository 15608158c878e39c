#pragma once

#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace quillo {

struct Notification {
    QString name;
    std::any object; // what the poster passes along, e.g. the course
};

// The application-wide notification centre. `post` delivers synchronously, in registration order;
// an observer registered during a post is not called by that post.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    // Unregisters its observer when destroyed (or on reset()).
    class Observer {
    public:
        Observer() = default;
        Observer(Observer&&) noexcept = default;
        Observer& operator=(Observer&&) noexcept;
        Observer(const Observer&) = delete;
        Observer& operator=(const Observer&) = delete;
        ~Observer();
        void reset();
        explicit operator bool() const { return m_id != 0; }

    private:
        friend class NotificationCenter;
        Observer(std::weak_ptr<NotificationCenter*> center, quint64 id)
            : m_center(std::move(center)), m_id(id) {}
        std::weak_ptr<NotificationCenter*> m_center;
        quint64 m_id = 0;
    };

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    [[nodiscard]] Observer addObserver(const QString& name, Handler handler);
    void post(const QString& name, std::any object = {});

private:
    void remove(quint64 id);

    struct Entry {
        quint64 id;
        QString name;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> m_entries;
    quint64 m_nextId = 1;
    std::shared_ptr<NotificationCenter*> m_self;
};

} // namespace quillo
