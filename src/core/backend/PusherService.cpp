/*
 * Fetches the learner's private realtime channel name and stores it on the shared user. It then
 * hands the name to the weakly held subscriber, if one is still alive, and finally calls success.
 * The shared instance comes from the API manager's pusher slot.
 */
#include "core/backend/PusherService.h"

#include "core/backend/APIManager.h"
#include "core/backend/User.h"
#include "core/platform/Json.h"

#include <QPointer>

namespace quillo {

PusherService& PusherService::shared() {
    return APIManager::shared().service<PusherService>(APIManager::ServiceSlot::pusher);
}

void PusherService::fetchPusherSubscriptionWithSuccess(std::function<void()> success,
                                                       Failure failure) {
    // The QPointer becomes null if the service is destroyed before the answer arrives; the
    // callback then skips the subscriber but still stores the channel and calls success.
    const QPointer<PusherService> self(this);
    performRequest(
        Method::GET, QStringLiteral("user/events/subscribe"), std::nullopt, {},
        [self, success, failure](const HttpResponse& response,
                                 const std::optional<QJsonValue>& answer) {
            // A missing answer becomes an undefined value, so a missing answer, a missing
            // "channelName" and a non-text one all end in the failure branch below.
            const auto channel = Json::toText(
                answer.value_or(QJsonValue()).toObject().value(QStringLiteral("channelName")));
            if (!channel) {
                if (failure)
                    failure(HttpError(HttpError::Kind::UnexpectedAnswer,
                                      QStringLiteral("The answer names no channel"),
                                      response.statusCode, {}, response.url));
                return;
            }
            // The channel is replaced whether or not a subscriber is alive to subscribe to it.
            User::shared()->setPrivatePusherChannel(channel);
            // lock() gives null once the subscriber is gone, and then nothing is subscribed.
            if (const auto subscriber = self ? self->m_subscriber.lock() : nullptr)
                subscriber->subscribeToPusherChannel(*channel);
            if (success)
                success();
        },
        failure); // copied, not moved: the success callback above holds it too
}

} // namespace quillo
