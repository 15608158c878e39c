/*
 * Gets channel signatures from the backend for the realtime client's private channels. It builds
 * an encoded query path, POSTs it through the shared PusherService, and turns either the JSON
 * answer or the failure into one completion call.
 */
#include "core/app/RealtimeChannelAuthorizer.h"

#include "core/backend/PusherService.h"
#include "core/platform/Format.h"
#include "core/platform/Json.h"

#include <QUrl>

namespace quillo {

namespace {
// Percent-encodes every character outside the unreserved set, so "&" or "=" in a value become
// "%26" and "%3D".
QString queryValue(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

QString RealtimeChannelAuthorizer::authorizationPath(const QString& socketId,
                                                     const QString& channelName) {
    return format(u"user/events/pusher/auth?socket_id=%@&channel_name=%@",
                  {queryValue(socketId), queryValue(channelName)});
}

void RealtimeChannelAuthorizer::authorizeChannel(
    const QString& socketId, const QString& channelName,
    RealtimeClient::AuthorizationCompletion completion) {
    PusherService::shared().performRequest(
        APIBaseService::Method::POST, authorizationPath(socketId, channelName), std::nullopt, {},
        [completion](const HttpResponse&, const std::optional<QJsonValue>& answer) {
            // A missing answer becomes a null JSON value. Its object is empty, so the "auth"
            // lookup finds nothing and the refusal branch runs.
            const auto auth = Json::toText(
                answer.value_or(QJsonValue()).toObject().value(QStringLiteral("auth")));
            if (auth)
                completion({auth, {}});
            else
                completion({std::nullopt,
                            QStringLiteral("The authorisation answer carries no \"auth\" text")});
        },
        [completion](const HttpError& error) {
            completion({std::nullopt, error.message()});
        });
}

} // namespace quillo
