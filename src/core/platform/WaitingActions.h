#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

namespace quillo {

// Actions waiting for one moment, each dropped if its context is gone by then.
class WaitingActions {
public:
    void add(QObject* context, std::function<void()> action) {
        m_waiting.append({context, std::move(action)});
    }

    // Runs what waits, in order; an action added meanwhile waits for the next run.
    void runAll() {
        for (const auto& [context, action] : std::exchange(m_waiting, {})) {
            if (context)
                action();
        }
    }

private:
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
};

} // namespace quillo
