/*
 * Caches whether a notification server answers, asking through a replaceable probe with at most
 * one question in flight. Readers get the cached answer, or true before there is one. Waiters
 * queue with a context and are called on the event loop once the answer arrives. A generation
 * counter, bumped whenever the probe is replaced, makes answered() drop replies to older
 * questions.
 */
#include "core/platform/NotificationPermission.h"

#include "core/platform/DesktopNotifications.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace quillo {

namespace {
struct Waiting {
    QPointer<QObject> context;
    std::function<void(bool)> answered;
};

struct State {
    NotificationPermission::Probe probe = NotificationPermission::desktopProbe();
    std::optional<bool> answer;
    bool asking = false;
    // Tells an answer to the current probe from one that a replaced probe still sends.
    quint64 generation = 0;
    QList<Waiting> waiting;
};

State& state() {
    static State shared;
    return shared;
}

void answered(quint64 generation, bool allowed) {
    State& s = state();
    if (generation != s.generation)
        return;
    s.answer = allowed;
    s.asking = false;
    // The list is swapped out first, so a callback that queues a new waiter lands in a fresh list
    // for the next question.
    for (Waiting& each : std::exchange(s.waiting, {})) {
        if (each.context)
            QTimer::singleShot(0, each.context, [answered = std::move(each.answered), allowed] {
                answered(allowed);
            });
    }
}

void ask() {
    State& s = state();
    if (s.asking)
        return;
    s.asking = true;
    s.probe([generation = s.generation](bool allowed) { answered(generation, allowed); });
}
} // namespace

bool NotificationPermission::notificationsAllowed() {
    ask();
    return state().answer.value_or(true);
}

void NotificationPermission::requestAnswer(QObject* context,
                                           std::function<void(bool allowed)> answered) {
    state().waiting.append({context, std::move(answered)});
    ask();
}

NotificationPermission::Probe
NotificationPermission::desktopProbe(std::optional<QDBusConnection> bus) {
    return [bus](std::function<void(bool)> answer) {
        // One object per question, gone with its answer.
        auto* notifications = new DesktopNotifications(bus);
        notifications->askWhetherServerAnswers(
            [notifications, answer = std::move(answer)](bool answers) {
                notifications->deleteLater();
                answer(answers);
            });
    };
}

void NotificationPermission::setProbe(Probe probe) {
    State& s = state();
    s.probe = probe ? std::move(probe) : desktopProbe();
    s.answer.reset();
    s.asking = false;
    ++s.generation;
    // Waiters left by the dropped question would otherwise never be answered, so a new question is
    // asked for them.
    if (!s.waiting.isEmpty())
        ask();
}

} // namespace quillo
