#include "RealtimeServer.h"

#include "Secrets.h"
#include "StandInServer.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <map>
#include <optional>

namespace quillo::standin {

// Off by default so that test output stays quiet; the executable turns it on.
Q_LOGGING_CATEGORY(lcRealtime, "quillo.standin.realtime", QtWarningMsg)

namespace {
// Channels with this prefix need a signed auth value before subscribe accepts them; all other
// channel names are open to any socket.
const QString kPrivatePrefix = QStringLiteral("private-");
// What connection_established announces, in seconds.
constexpr int kActivityTimeout = 120;

// Event data travels as JSON text.
void sendFrame(QWebSocket* socket, const QString& event, const QJsonObject& data,
               const QString& channel = {}) {
    // The data object is encoded to compact JSON text and nested as a string, so {"a":1} goes out
    // as {"event":"e","data":"{\"a\":1}"} and empty data as "data":"{}"; the channel key appears
    // only when a channel is given.
    QJsonObject frame{{QStringLiteral("event"), event},
                      {QStringLiteral("data"),
                       QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact))}};
    if (!channel.isEmpty())
        frame.insert(QStringLiteral("channel"), channel);
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

// Clients send data as a JSON object; some send it as JSON text.
QJsonObject frameData(const QJsonValue& data) {
    // Text that does not parse to a JSON object, and data that is neither text nor an object, both
    // come out as an empty object.
    return data.isString() ? QJsonDocument::fromJson(data.toString().toUtf8()).object()
                           : data.toObject();
}
} // namespace

// Holds all state behind the public class; connections maps each live socket id to its socket and
// the channel names it has joined.
struct RealtimeServer::Private {
    struct Connection {
        QWebSocket* socket;
        QSet<QString> channels;
    };

    Private(RealtimeServer* owner, StandInServer& stand);

    void accept(QWebSocket* socket);
    void receive(const QString& socketId, const QString& message);
    void subscribe(const QString& socketId, const QJsonObject& data);
    QString signature(const QString& socketId, const QString& channel) const;
    QStringList socketIds(const std::function<bool(const Connection&)>& which) const;

    RealtimeServer* q;
    QWebSocketServer server{QStringLiteral("quillo-standin"), QWebSocketServer::NonSecureMode};
    // A guarded pointer, so setCredentials skips the backend once the backend has been destroyed.
    QPointer<StandInServer> backend;
    QString key = defaultKey();
    // A fresh 32-byte secret per server; the constructor hands it with the key to the backend, so
    // both sides compute the same signatures.
    QByteArray secret = randomBytes(32);
    bool answersPings = true;
    // Nothing: the WebSocket library's own size.
    std::optional<quint64> frameSize;
    std::map<QString, Connection> connections; // by socket id
    // Every frame received, in arrival order, until clearMessages empties it.
    QList<RealtimeMessage> received;
    // Only grows; it feeds the counting half of each socket id.
    quint64 connectionCount = 0;
};

RealtimeServer::Private::Private(RealtimeServer* owner, StandInServer& stand)
    : q(owner), backend(&stand) {
    backend->setRealtimeCredentials(key, secret);
}

// The checks run in order, path first: a socket at "/app/other" gets 4001 even with the right
// protocol, and "/app/<key>?protocol=6" gets 4007.
void RealtimeServer::Private::accept(QWebSocket* socket) {
    // Makes the socket a child of the public object, which is why the destructor must detach the
    // sockets before d is destroyed.
    socket->setParent(q);
    const QUrl url = socket->requestUrl();
    const QString protocol = QUrlQuery(url).queryItemValue(QStringLiteral("protocol"));
    // A refused socket gets pusher:error and is closed with a policy-violation code. It never
    // enters connections, so deleting itself once disconnected is its only cleanup.
    const auto refuse = [socket](int code, const QString& message) {
        qCInfo(lcRealtime).noquote() << "connection refused:" << message;
        sendFrame(socket, QStringLiteral("pusher:error"),
                  {{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, message);
    };
    if (url.path() != QStringLiteral("/app/") + key) {
        refuse(4001, QStringLiteral("No application has this key."));
        return;
    }
    if (protocol != u"7") {
        refuse(4007, QStringLiteral("Protocol version 7 is needed."));
        return;
    }
    // The id's second part counts, so ids never repeat within a server.
    const QString socketId = QStringLiteral("%1.%2")
                                 .arg(QRandomGenerator::system()->bounded(1, 1'000'000'000))
                                 .arg(++connectionCount);
    if (frameSize)
        socket->setOutgoingFrameSize(*frameSize);
    // An id looks like "483920117.3": a random number from 1 to 999999999, a dot, then this
    // server's connection count.
    connections.emplace(socketId, Connection{socket, {}});
    QObject::connect(socket, &QWebSocket::textMessageReceived, q,
                     [this, socketId](const QString& message) { receive(socketId, message); });
    // On disconnect the entry is erased and the socket deleted. dropConnections and the destructor
    // detach this lambda first, so it runs only for disconnects begun by the client or the
    // network.
    QObject::connect(socket, &QWebSocket::disconnected, q, [this, socketId, socket] {
        qCInfo(lcRealtime).noquote() << socketId << "gone";
        connections.erase(socketId);
        socket->deleteLater();
    });
    qCInfo(lcRealtime).noquote() << socketId << "connected";
    // The first frame every accepted socket receives; its socket_id is what signature binds a
    // private channel's auth to.
    sendFrame(socket, QStringLiteral("pusher:connection_established"),
              {{QStringLiteral("socket_id"), socketId},
               {QStringLiteral("activity_timeout"), kActivityTimeout}});
}

// Unparseable text becomes an empty frame with an empty event, which is logged and then matches
// none of the branches below.
void RealtimeServer::Private::receive(const QString& socketId, const QString& message) {
    const QJsonObject frame = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString event = frame.value(QStringLiteral("event")).toString();
    const QJsonObject data = frameData(frame.value(QStringLiteral("data")));
    // Recorded before the lookup, so frames are logged even when their socket id is no longer in
    // the map.
    received.append({socketId, event, data});
    const auto connection = connections.find(socketId);
    if (connection == connections.end())
        return;
    // Events other than these three are recorded only and get no answer.
    if (event == u"pusher:ping") {
        if (answersPings)
            sendFrame(connection->second.socket, QStringLiteral("pusher:pong"), {});
    } else if (event == u"pusher:subscribe") {
        subscribe(socketId, data);
    } else if (event == u"pusher:unsubscribe") {
        // Leaving a channel that was never joined changes nothing and sends nothing back.
        connection->second.channels.remove(data.value(QStringLiteral("channel")).toString());
    }
}

// Reached only from receive after the socket id was found in the map, so at() finds an entry here.
void RealtimeServer::Private::subscribe(const QString& socketId, const QJsonObject& data) {
    Connection& connection = connections.at(socketId);
    const QString channel = data.value(QStringLiteral("channel")).toString();
    if (channel.isEmpty()) {
        sendFrame(connection.socket, QStringLiteral("pusher:error"),
                  {{QStringLiteral("message"), QStringLiteral("A channel name is needed.")}});
        return;
    }
    // Public channels skip this check. For a private one the auth must match signature byte for
    // byte; a missing auth becomes empty text and fails.
    if (channel.startsWith(kPrivatePrefix) &&
        !constantTimeEquals(data.value(QStringLiteral("auth")).toString().toUtf8(),
                            signature(socketId, channel).toUtf8())) {
        qCInfo(lcRealtime).noquote() << socketId << "refused" << channel;
        sendFrame(connection.socket, QStringLiteral("pusher:subscription_error"),
                  {{QStringLiteral("type"), QStringLiteral("AuthError")},
                   {QStringLiteral("error"),
                    QStringLiteral("The auth was not signed for this socket and channel.")},
                   {QStringLiteral("status"), 401}},
                  channel);
        return;
    }
    qCInfo(lcRealtime).noquote() << socketId << "subscribed" << channel;
    // QSet ignores a repeated subscribe, but the success frame is sent again each time.
    connection.channels.insert(channel);
    sendFrame(connection.socket, QStringLiteral("pusher_internal:subscription_succeeded"), {},
              channel);
}

// Example: socket "12.1" and channel "private-u" sign the text "12.1:private-u" with HMAC-SHA256
// and the secret, giving the key, a colon and 64 hex digits.
QString RealtimeServer::Private::signature(const QString& socketId, const QString& channel) const {
    const QByteArray mac = QMessageAuthenticationCode::hash((socketId + u':' + channel).toUtf8(),
                                                            secret, QCryptographicHash::Sha256);
    return key + u':' + QString::fromLatin1(mac.toHex());
}

// The sort is textual, so "10.2" comes before "9.1".
QStringList
RealtimeServer::Private::socketIds(const std::function<bool(const Connection&)>& which) const {
    QStringList ids;
    for (const auto& [socketId, connection] : connections) {
        if (which(connection))
            ids << socketId;
    }
    ids.sort();
    return ids;
}

QString RealtimeServer::defaultKey() {
    return QStringLiteral("7b3e9d1c5a0f4e2b8c6d");
}

RealtimeServer::RealtimeServer(StandInServer& backend, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>(this, backend)) {
    // Drains every pending socket in one slot call, since several may queue before the slot runs.
    connect(&d->server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* socket = d->server.nextPendingConnection())
            d->accept(socket);
    });
    // Achievement events carry empty data, and only subscribers of that exact channel name receive
    // them.
    connect(&backend, &StandInServer::achievementsEarned, this, [this](const QString& channelName) {
        sendEvent(channelName, QStringLiteral("new-achievement"), {});
    });
}

RealtimeServer::~RealtimeServer() {
    // The sockets are children of this object and outlive `d`: silence them first.
    for (const auto& entry : d->connections)
        entry.second.socket->disconnect(this);
}

bool RealtimeServer::listen(const QHostAddress& address, quint16 port) {
    return d->server.listen(address, port);
}

// Listening stops first, so no new socket arrives while the existing ones are dropped.
void RealtimeServer::close() {
    d->server.close();
    dropConnections();
}

quint16 RealtimeServer::port() const {
    return d->server.serverPort();
}

// The host is loopback whatever address listen was given.
QUrl RealtimeServer::serviceUrl() const {
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(QHostAddress(QHostAddress::LocalHost).toString());
    url.setPort(d->server.serverPort());
    return url;
}

QString RealtimeServer::key() const {
    return d->key;
}

// Only later signatures change; sockets already on private channels stay subscribed.
void RealtimeServer::setCredentials(const QString& key, const QByteArray& secret) {
    d->key = key;
    d->secret = secret;
    if (d->backend)
        d->backend->setRealtimeCredentials(key, secret);
}

void RealtimeServer::setAnswersPings(bool answers) {
    d->answersPings = answers;
}

// Applies at once to open sockets and, through frameSize, to every socket accepted later.
void RealtimeServer::setFrameSize(quint64 bytes) {
    d->frameSize = bytes;
    for (const auto& entry : d->connections)
        entry.second.socket->setOutgoingFrameSize(bytes);
}

// A channel nobody joined returns 0 and sends nothing.
int RealtimeServer::sendEvent(const QString& channelName, const QString& eventName,
                              const QJsonObject& data) {
    int reached = 0;
    for (const auto& entry : d->connections) {
        if (entry.second.channels.contains(channelName)) {
            sendFrame(entry.second.socket, eventName, data, channelName);
            ++reached;
        }
    }
    qCInfo(lcRealtime).noquote() << eventName << "on" << channelName << "to" << reached;
    return reached;
}

// Pings go out whatever answersPings says; that flag governs only the replies to client pings.
void RealtimeServer::ping() {
    for (const auto& entry : d->connections)
        sendFrame(entry.second.socket, QStringLiteral("pusher:ping"), {});
}

QStringList RealtimeServer::subscribers(const QString& channelName) const {
    return d->socketIds([&](const Private::Connection& connection) {
        return connection.channels.contains(channelName);
    });
}

QStringList RealtimeServer::connections() const {
    return d->socketIds([](const Private::Connection&) { return true; });
}

// Detaching first stops each socket's disconnected lambda from erasing entries while this loop
// walks the map; the map is then cleared in one step.
void RealtimeServer::dropConnections() {
    for (const auto& entry : d->connections) {
        QWebSocket* socket = entry.second.socket;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    d->connections.clear();
}

// A copy, so frames received later do not change a list already taken.
QList<RealtimeMessage> RealtimeServer::messages() const {
    return d->received;
}

void RealtimeServer::clearMessages() {
    d->received.clear();
}

} // namespace quillo::standin
