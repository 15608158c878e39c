#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

class QWebSocket;

namespace quillo {

// What an authoriser answers for one private channel: the "auth" text signed for the socket and
// the channel, or why there is none.
struct ChannelAuthorization {
    std::optional<QString> auth;
    QString error;
};

// The client's waits; tests make them short.
struct RealtimeTiming {
    // The longest quiet spell before the client pings; the server's shorter one wins.
    std::chrono::milliseconds activityTimeout{120000};
    // How long a connection attempt may take to be named, and a ping to be answered.
    std::chrono::milliseconds responseTimeout{30000};
    // The delay before the first reconnection attempt; it doubles up to the maximum.
    std::chrono::milliseconds firstReconnectDelay{1000};
    std::chrono::milliseconds maxReconnectDelay{30000};
};

// A client of the realtime events service over one WebSocket: it learns a socket id, subscribes
// public and private channels (the latter signed through the authoriser), hands channel events to
// the handlers bound to them, keeps the connection alive with pings and reconnects with a growing
// delay when it is lost, subscribing every channel again. Runs on the main thread.
class RealtimeClient : public QObject {
    Q_OBJECT
public:
    enum class State {
        Disconnected,       // not wanted: before connect() and after disconnect()
        Connecting,         // the socket is opening or the server has not yet named it
        Connected,          // socketId() is known
        WaitingToReconnect, // the connection was lost; the next attempt is scheduled
        Failed,             // the address or the key is refused; only connect() tries again
    };
    Q_ENUM(State)

    using EventHandler = std::function<void(const QJsonValue& data)>;
    using AuthorizationCompletion = std::function<void(const ChannelAuthorization&)>;
    // Asked for every private channel with the current socket id; answers once, possibly later.
    using Authorizer = std::function<void(const QString& socketId, const QString& channelName,
                                          AuthorizationCompletion completion)>;

    // The service address is the setting "realtimeURL", read on each connect().
    explicit RealtimeClient(QString appKey, RealtimeTiming timing = {}, QObject* parent = nullptr);
    ~RealtimeClient() override;

    void setAuthorizer(Authorizer authorizer) { m_authorizer = std::move(authorizer); }
    // The address at which the realtime service's own clients have channels signed. Kept, never
    // used: private channels are signed through the authoriser alone.
    const QUrl& authorizationURL() const { return m_authorizationURL; }
    void setAuthorizationURL(QUrl url) { m_authorizationURL = std::move(url); }

    // Opens the connection unless one is open or opening.
    void connect();
    // Closes the connection and stops reconnecting; the channels stay and are subscribed again
    // by the next connect().
    void disconnect();
    State state() const { return m_state; }
    // The id the server gave this connection; empty unless connected.
    const QString& socketId() const { return m_socketId; }

    // Sent at once when connected, otherwise as soon as the connection is named. Subscribing a
    // channel already subscribed changes nothing.
    void subscribe(const QString& channelName);
    // Forgets the channel and every handler bound to it.
    void unsubscribe(const QString& channelName);
    void unsubscribeAll();
    // Whether the server has confirmed the subscription on the current connection.
    bool isSubscribed(const QString& channelName) const;
    // Binds a handler to an event of a subscribed channel; false (and nothing bound) when the
    // channel is not subscribed.
    bool bind(const QString& channelName, const QString& eventName, EventHandler handler);

    // The largest message, and frame, the client takes: a larger one ends the connection, which
    // is then replaced as after any loss. The service's events carry a few hundred bytes.
    static constexpr quint64 maximumMessageBytes = 64 * 1024;

    // "ws" is accepted only on loopback, like "http" for the backend.
    static bool isAcceptableServiceUrl(const QUrl& url);
    // The address of the connection for the service address and the application key.
    static QUrl connectionUrl(const QUrl& serviceUrl, const QString& appKey);
    // The wait before reconnection attempt `attempt` (0 for the first).
    static std::chrono::milliseconds reconnectDelay(int attempt, const RealtimeTiming& timing);

Q_SIGNALS:
    void stateChanged(quillo::RealtimeClient::State state);
    void subscriptionSucceeded(const QString& channelName);
    void subscriptionFailed(const QString& channelName, const QString& reason);
    // A connection attempt failed or an open connection was lost; state() tells whether another
    // attempt follows.
    void connectionFailed(const QString& reason);

private:
    struct Channel {
        enum class Status { Pending, Authorizing, Requested, Subscribed, Failed };
        Status status = Status::Pending;
        // Renewed with each subscription request, so that a late authorisation answer or a
        // handler of a forgotten subscription is told from the current one.
        quint64 generation = 0;
        QHash<QString, QList<EventHandler>> handlers;
    };

    void open();
    void setState(State state);
    void closeSocket(bool graceful);
    void connectionLost(const QString& reason);
    void fail(const QString& reason);
    void receive(const QString& message);
    void established(const QJsonObject& data);
    void errorReceived(const QString& channelName, const QJsonObject& data);
    void subscribePending();
    void startSubscription(const QString& channelName);
    void authorized(const QString& channelName, quint64 generation,
                    const ChannelAuthorization& answer);
    void channelSucceeded(const QString& channelName);
    void channelFailed(const QString& channelName, const QString& reason);
    void dispatch(const QString& channelName, const QString& eventName, const QJsonValue& data);
    Channel* channel(const QString& channelName);
    void send(const QString& eventName, const QJsonObject& data);
    void sendPing();

    QString m_appKey;
    RealtimeTiming m_timing;
    Authorizer m_authorizer;
    QUrl m_authorizationURL;
    State m_state = State::Disconnected;
    QString m_socketId;
    // The connection's socket, a child of this client while it is wanted.
    QWebSocket* m_socket = nullptr;
    std::map<QString, Channel> m_channels;
    quint64 m_lastGeneration = 0;
    int m_reconnectAttempts = 0;
    QTimer m_activityTimer;
    QTimer m_responseTimer;
    QTimer m_reconnectTimer;
};

} // namespace quillo
