#include "NetworkStack.h"

#include "Plugins.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace quillo {

namespace {
struct Hold {
    bool held = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void(NetworkStack*)>>> waiting;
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
        networkHold().waiting.emplace_back(context, std::move(action));
    else
        action(shared());
}

void NetworkStack::hold() {
    networkHold().held = true;
}

void NetworkStack::release() {
    networkHold().held = false;
    // An action may ask for more; it runs at once now.
    for (auto& [context, action] : std::exchange(networkHold().waiting, {})) {
        if (context)
            action(shared());
    }
}

} // namespace quillo
