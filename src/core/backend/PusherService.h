#pragma once

#include "core/backend/APIBaseService.h"
#include "core/backend/PusherChannelSubscriber.h"

#include <functional>
#include <memory>

namespace quillo {

// Asks the backend for the learner's private realtime channel, stores it on the user and has the
// subscriber (the application controller) subscribe to it.
class PusherService final : public APIBaseService {
    Q_OBJECT
public:
    static PusherService& shared();

    // Held weakly; without one the channel is stored and nothing is subscribed.
    void setChannelSubscriber(std::weak_ptr<PusherChannelSubscriber> subscriber) {
        m_subscriber = std::move(subscriber);
    }

    // GET "user/events/subscribe"; the answer's text "channelName" replaces the user's channel
    // and is subscribed to before success is called. An answer without one fails as unexpected
    // and changes nothing.
    void fetchPusherSubscriptionWithSuccess(std::function<void()> success, Failure failure);

private:
    std::weak_ptr<PusherChannelSubscriber> m_subscriber;
};

} // namespace quillo
