/*
 * Keeps one WebSocket connection to a realtime server speaking "pusher:" events, plus a map of
 * channel subscriptions that outlives individual connections. The client moves through Connecting,
 * Connected, WaitingToReconnect (backoff on the reconnect timer) and Failed (no retry). Three
 * single-shot timers drive it: the activity timer pings after silence, the response timer declares
 * the connection lost, and the reconnect timer reopens. A channel goes Pending, then Authorizing
 * for private channels, then Requested and Subscribed. Each closed socket resets every channel to
 * Pending, and they are re-requested once a connection is established. Generation numbers let late
 * authoriser answers and re-entrant handlers be ignored.
 */
#include "core/app/RealtimeClient.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QWebSocket>

#include <algorithm>
#include <utility>

namespace quillo {

namespace {
const QString kPrivatePrefix = QStringLiteral("private-");
constexpr std::chrono::seconds closingTimeout{30};

// The protocol sends an event's data as JSON text; a server may also send it as a JSON value.
QJsonValue decodedData(const QJsonValue& data) {
    if (!data.isString())
        return data;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return data;
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}
} // namespace

RealtimeClient::RealtimeClient(QString appKey, RealtimeTiming timing, QObject* parent)
    : QObject(parent), m_appKey(std::move(appKey)), m_timing(timing) {
    // All three timers are single-shot and rearmed explicitly, so none fires again on its own.
    for (QTimer* timer : {&m_activityTimer, &m_responseTimer, &m_reconnectTimer})
        timer->setSingleShot(true);
    QObject::connect(&m_activityTimer, &QTimer::timeout, this, &RealtimeClient::sendPing);
    QObject::connect(&m_responseTimer, &QTimer::timeout, this, [this] {
        connectionLost(QStringLiteral("The server did not answer in time"));
    });
    QObject::connect(&m_reconnectTimer, &QTimer::timeout, this, &RealtimeClient::open);
}

// Graceful close: if the socket is connected, its closing handshake continues after the client is
// gone.
RealtimeClient::~RealtimeClient() {
    // The server learns that the client is going away.
    closeSocket(true);
}

bool RealtimeClient::isAcceptableServiceUrl(const QUrl& url) {
    // The rule of the HTTP services, with "wss" for "https" and "ws" for "http".
    QUrl asHttp = url;
    // Only ws and wss are mapped to the HTTP rule; any other scheme, https included, is refused
    // here.
    if (url.scheme() == u"wss")
        asHttp.setScheme(QStringLiteral("https"));
    else if (url.scheme() == u"ws")
        asHttp.setScheme(QStringLiteral("http"));
    else
        return false;
    return Settings::isAcceptableServiceUrl(asHttp);
}

QUrl RealtimeClient::connectionUrl(const QUrl& serviceUrl, const QString& appKey) {
    QUrl url = serviceUrl;
    QString path = url.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/app/") + appKey);
    url.setQuery(QStringLiteral("protocol=7&client=quillo&version=1.0"));
    return url;
}

std::chrono::milliseconds RealtimeClient::reconnectDelay(int attempt,
                                                         const RealtimeTiming& timing) {
    std::chrono::milliseconds delay = timing.firstReconnectDelay;
    // Doubles from the first delay and stops once the cap is reached, so a large attempt count
    // cannot overflow. For example, with 1 s and a 30 s cap, attempt 3 gives 8 s and attempt 5
    // gives 30 s.
    for (int i = 0; i < attempt && delay < timing.maxReconnectDelay; ++i)
        delay *= 2;
    return std::min(delay, timing.maxReconnectDelay);
}

void RealtimeClient::connect() {
    // Calling connect again while connecting or connected does nothing. From Failed, Disconnected
    // or waiting, it opens at once with the backoff reset.
    if (m_state == State::Connecting || m_state == State::Connected)
        return;
    m_reconnectTimer.stop();
    m_reconnectAttempts = 0;
    open();
}

void RealtimeClient::disconnect() {
    m_reconnectTimer.stop();
    closeSocket(true);
    // Subscriptions and handlers stay in the map, left Pending, so a later connect re-requests
    // them.
    setState(State::Disconnected);
}

void RealtimeClient::open() {
    // The address is read on every open, including reconnects, so a changed setting applies to the
    // next attempt.
    const QUrl serviceUrl(Settings::value(QStringLiteral("realtimeURL")));
    if (!isAcceptableServiceUrl(serviceUrl)) {
        // A refused address ends in Failed, which stops retries until connect is called.
        fail(QStringLiteral("The realtime address is refused (wss is required off loopback)"));
        return;
    }
    closeSocket(false);
    setState(State::Connecting);
    // Armed before the handshake, so a server that never sends connection_established counts as
    // lost and is retried.
    m_responseTimer.start(m_timing.responseTimeout);
    auto* const socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    // The socket closes the connection itself when a message or a frame is over them.
    socket->setMaxAllowedIncomingMessageSize(maximumMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(maximumMessageBytes);
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::receive);
    QObject::connect(socket, &QWebSocket::disconnected, this,
                     [this] { connectionLost(QStringLiteral("The connection was closed")); });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this, socket] { connectionLost(socket->errorString()); });
    socket->open(connectionUrl(serviceUrl, m_appKey));
}

// Emits only on a real change, so repeated losses do not repeat stateChanged.
void RealtimeClient::setState(State state) {
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void RealtimeClient::closeSocket(bool graceful) {
    m_activityTimer.stop();
    m_responseTimer.stop();
    m_socketId.clear();
    // Subscriptions belong to a connection: the next one asks for them all again.
    for (auto& entry : m_channels)
        entry.second.status = Channel::Status::Pending;
    // m_socket is cleared first, so any send made during the teardown finds no socket and does
    // nothing.
    QWebSocket* const socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    // None of this client's handlers runs any more.
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
        // The closing handshake outlives the client: the socket goes when it ends, or after
        // closingTimeout from a server that never answers it.
        socket->setParent(nullptr);
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(closingTimeout, socket, &QObject::deleteLater);
        socket->close();
        return;
    }
    socket->abort();
    // Not at once: this may run inside the socket's own signal.
    socket->deleteLater();
}

void RealtimeClient::connectionLost(const QString& reason) {
    CrashLog(u"Realtime connection lost: %@", {reason});
    closeSocket(false);
    setState(State::WaitingToReconnect);
    // Post-increment: the first loss waits reconnectDelay(0), the first delay itself. established
    // resets the count.
    m_reconnectTimer.start(reconnectDelay(m_reconnectAttempts++, m_timing));
    Q_EMIT connectionFailed(reason);
}

void RealtimeClient::fail(const QString& reason) {
    CrashLog(u"Realtime connection refused: %@", {reason});
    m_reconnectTimer.stop();
    closeSocket(false);
    setState(State::Failed);
    Q_EMIT connectionFailed(reason);
}

void RealtimeClient::receive(const QString& message) {
    // Text that is not a JSON object yields an empty object, so the event and channel are empty
    // and nothing is dispatched.
    const QJsonObject frame = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString event = frame.value(QStringLiteral("event")).toString();
    const QString channelName = frame.value(QStringLiteral("channel")).toString();
    const QJsonValue data = decodedData(frame.value(QStringLiteral("data")));
    if (event == u"pusher:error" || event == u"pusher:subscription_error") {
        errorReceived(channelName, data.toObject());
        return;
    }
    if (event == u"pusher:connection_established") {
        established(data.toObject());
        return;
    }
    // Errors and the handshake are handled in any state. Everything else, even an empty frame,
    // needs Connected and then counts as activity.
    if (m_state != State::Connected)
        return;
    // Any frame shows that the connection is alive.
    m_responseTimer.stop();
    // Restarts with the interval last given, which is the one chosen in established.
    m_activityTimer.start();
    if (event == u"pusher:ping")
        send(QStringLiteral("pusher:pong"), {});
    else if (event == u"pusher_internal:subscription_succeeded")
        channelSucceeded(channelName);
    else if (!channelName.isEmpty())
        dispatch(channelName, event, data);
}

void RealtimeClient::established(const QJsonObject& data) {
    const QString socketId = data.value(QStringLiteral("socket_id")).toString();
    // Without an id the connection is of no use; the response timer then replaces it.
    if (m_state != State::Connecting || socketId.isEmpty())
        return;
    m_socketId = socketId;
    std::chrono::milliseconds activityTimeout = m_timing.activityTimeout;
    // Uses the server's value in seconds when it is positive and shorter. For example, 120 s
    // locally and 30 from the server gives 30 s.
    if (const int serverSeconds = data.value(QStringLiteral("activity_timeout")).toInt();
        serverSeconds > 0)
        activityTimeout = std::min<std::chrono::milliseconds>(activityTimeout,
                                                              std::chrono::seconds(serverSeconds));
    m_responseTimer.stop();
    m_activityTimer.start(activityTimeout);
    m_reconnectAttempts = 0;
    setState(State::Connected);
    subscribePending();
}

void RealtimeClient::errorReceived(const QString& channelName, const QJsonObject& data) {
    // The text under "message" is preferred, and "error" is the fallback.
    const QString reason = data.value(QStringLiteral("message"))
                               .toString(data.value(QStringLiteral("error")).toString());
    // An error naming a known channel fails only that channel; the connection stays up.
    if (channel(channelName)) {
        channelFailed(channelName, reason);
        return;
    }
    // 4000-4099: the server refuses this client as it is (key, protocol); retrying cannot help.
    const int code = data.value(QStringLiteral("code")).toInt();
    if (code >= 4000 && code < 4100)
        fail(reason);
    else
        CrashLog(u"Realtime server error %d: %@", {code, reason});
}

// Names are collected first because startSubscription can run an authoriser synchronously, and
// that may add or remove map entries during iteration.
void RealtimeClient::subscribePending() {
    QStringList pending;
    for (const auto& [name, entry] : m_channels) {
        if (entry.status == Channel::Status::Pending)
            pending << name;
    }
    // By name, since an authoriser or a slot may change the subscriptions meanwhile.
    for (const QString& name : pending) {
        const Channel* entry = channel(name);
        // State is checked again for each name because a subscription failure or callback may have
        // dropped the connection.
        if (m_state == State::Connected && entry && entry->status == Channel::Status::Pending)
            startSubscription(name);
    }
}

void RealtimeClient::startSubscription(const QString& channelName) {
    // Precondition: the entry exists, or at() throws. Each attempt takes a fresh generation.
    Channel& entry = m_channels.at(channelName);
    const quint64 generation = entry.generation = ++m_lastGeneration;
    if (!channelName.startsWith(kPrivatePrefix)) {
        entry.status = Channel::Status::Requested;
        send(QStringLiteral("pusher:subscribe"), {{QStringLiteral("channel"), channelName}});
        return;
    }
    if (!m_authorizer) {
        channelFailed(channelName, QStringLiteral("Private channels need an authoriser"));
        return;
    }
    entry.status = Channel::Status::Authorizing;
    // The QPointer makes an answer arriving after the client is destroyed do nothing.
    const QPointer<RealtimeClient> self(this);
    m_authorizer(m_socketId, channelName,
                 [self, channelName, generation](const ChannelAuthorization& answer) {
                     if (self)
                         self->authorized(channelName, generation, answer);
                 });
}

void RealtimeClient::authorized(const QString& channelName, quint64 generation,
                                const ChannelAuthorization& answer) {
    // An answer for a channel since unsubscribed, or for an earlier connection, is dropped.
    Channel* entry = channel(channelName);
    // A generation mismatch means a later attempt or a reconnect superseded this request.
    if (!entry || entry->generation != generation || entry->status != Channel::Status::Authorizing)
        return;
    if (!answer.auth) {
        channelFailed(channelName, answer.error);
        return;
    }
    entry->status = Channel::Status::Requested;
    send(QStringLiteral("pusher:subscribe"),
         {{QStringLiteral("channel"), channelName}, {QStringLiteral("auth"), *answer.auth}});
}

void RealtimeClient::channelSucceeded(const QString& channelName) {
    Channel* entry = channel(channelName);
    // Only a Requested channel can succeed; duplicate or unexpected confirmations are ignored.
    if (!entry || entry->status != Channel::Status::Requested)
        return;
    entry->status = Channel::Status::Subscribed;
    Q_EMIT subscriptionSucceeded(channelName);
}

void RealtimeClient::channelFailed(const QString& channelName, const QString& reason) {
    CrashLog(u"Realtime subscription failed: %@", {reason});
    // Failed stays until the next closed socket resets all channels to Pending. Precondition: the
    // entry exists.
    m_channels.at(channelName).status = Channel::Status::Failed;
    Q_EMIT subscriptionFailed(channelName, reason);
}

void RealtimeClient::dispatch(const QString& channelName, const QString& eventName,
                              const QJsonValue& data) {
    const Channel* entry = channel(channelName);
    if (!entry || entry->status != Channel::Status::Subscribed)
        return;
    const quint64 generation = entry->generation;
    // A copy, so handlers bound during this dispatch wait for the next event.
    const QList<EventHandler> handlers = entry->handlers.value(eventName);
    for (const EventHandler& handler : handlers) {
        handler(data);
        // A handler that unsubscribed the channel took the other handlers with it.
        entry = channel(channelName);
        if (!entry || entry->generation != generation)
            return;
    }
}

RealtimeClient::Channel* RealtimeClient::channel(const QString& channelName) {
    const auto it = m_channels.find(channelName);
    return it == m_channels.end() ? nullptr : &it->second;
}

void RealtimeClient::send(const QString& eventName, const QJsonObject& data) {
    // With no open socket, the message is dropped rather than queued.
    if (!m_socket)
        return;
    m_socket->sendTextMessage(
        QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("event"), eventName},
                                                    {QStringLiteral("data"), data}})
                              .toJson(QJsonDocument::Compact)));
}

void RealtimeClient::sendPing() {
    send(QStringLiteral("pusher:ping"), {});
    m_responseTimer.start(m_timing.responseTimeout);
}

void RealtimeClient::subscribe(const QString& channelName) {
    if (channelName.isEmpty() || channel(channelName))
        return;
    // A channel added while not connected waits as Pending until established.
    m_channels.try_emplace(channelName);
    if (m_state == State::Connected)
        startSubscription(channelName);
}

void RealtimeClient::unsubscribe(const QString& channelName) {
    const auto it = m_channels.find(channelName);
    if (it == m_channels.end())
        return;
    // An Authorizing or Pending channel was never sent to the server, and removing it also voids
    // any late authoriser answer.
    const bool serverKnows = it->second.status == Channel::Status::Requested ||
                             it->second.status == Channel::Status::Subscribed;
    m_channels.erase(it);
    if (serverKnows)
        send(QStringLiteral("pusher:unsubscribe"), {{QStringLiteral("channel"), channelName}});
}

void RealtimeClient::unsubscribeAll() {
    // Names are copied first because unsubscribe erases map entries.
    QStringList names;
    for (const auto& entry : m_channels)
        names << entry.first;
    for (const QString& name : names)
        unsubscribe(name);
}

bool RealtimeClient::isSubscribed(const QString& channelName) const {
    const auto it = m_channels.find(channelName);
    return it != m_channels.end() && it->second.status == Channel::Status::Subscribed;
}

bool RealtimeClient::bind(const QString& channelName, const QString& eventName,
                          EventHandler handler) {
    Channel* entry = channel(channelName);
    // A handler can only be bound to a channel already subscribed; bindings survive reconnects.
    if (!entry || !handler)
        return false;
    entry->handlers[eventName].append(std::move(handler));
    return true;
}

} // namespace quillo
