#pragma once

#include "core/app/RealtimeClient.h"

#include <QString>

namespace quillo {

// Has the backend sign the learner's private realtime channels: the signing secret of the
// realtime service never leaves the backend.
class RealtimeChannelAuthorizer {
public:
    // "user/events/pusher/auth?socket_id=...&channel_name=..." with both values percent-encoded
    // except for the unreserved characters, so that no value can add to or end the query.
    static QString authorizationPath(const QString& socketId, const QString& channelName);

    // A RealtimeClient::Authorizer: POSTs the path without parameters through the shared
    // PusherService and grants the channel only when the answer is a JSON object with the text
    // "auth"; anything else, failures included, refuses it with a reason.
    static void authorizeChannel(const QString& socketId, const QString& channelName,
                                 RealtimeClient::AuthorizationCompletion completion);
};

} // namespace quillo
