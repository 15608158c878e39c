#pragma once

#include <QString>

namespace quillo {

// Whoever holds the realtime client: subscribes it to a channel and binds the channel's events.
class PusherChannelSubscriber {
public:
    virtual ~PusherChannelSubscriber() = default;
    virtual void subscribeToPusherChannel(const QString& channelName) = 0;
};

} // namespace quillo
