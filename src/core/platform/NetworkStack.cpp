/*
 * Gates use of the network plugin behind a process-wide hold. While the hold is on, whenAvailable
 * queues each action tied to its context, and release runs the queued actions in order.
 */
#include "NetworkStack.h"

#include "Plugins.h"
#include "WaitingActions.h"

namespace quillo {

namespace {
struct Hold {
    bool held = false;
    WaitingActions waiting;
};

Hold& networkHold() {
    static Hold state;
    return state;
}
} // namespace

NetworkStack* NetworkStack::shared() {
    return Plugins::load<NetworkStack>(QStringLiteral("quillo_net"),
                                       QStringLiteral("nothing can be sent or received"));
}

void NetworkStack::whenAvailable(QObject* context, std::function<void(NetworkStack*)> action) {
    if (networkHold().held)
        networkHold().waiting.add(context, [action = std::move(action)] { action(shared()); });
    else
        action(shared());
}

void NetworkStack::hold() {
    networkHold().held = true;
}

void NetworkStack::release() {
    networkHold().held = false;
    // An action may ask for more; it runs at once now.
    networkHold().waiting.runAll();
}

} // namespace quillo
