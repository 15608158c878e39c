#pragma once

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace quillo::standin {

class StandInServer;

// One frame a client sent, with its data decoded.
struct RealtimeMessage {
    QString socketId;
    QString event;
    QJsonObject data;
};

// The realtime events service on a loopback WebSocket server: it names each connection with a
// fresh socket id, subscribes public channels and private ones whose "auth" was signed for that
// socket and channel, answers pings and delivers channel events. It shares its application key
// and secret with the backend stand-in, which signs the private channels, and announces
// "new-achievement" on a learner's channel whenever the backend awards that learner a badge.
class RealtimeServer : public QObject {
    Q_OBJECT
public:
    // 20 lowercase hex digits, like the real service's keys.
    static QString defaultKey();

    // Gives the backend the key and a secret made for this server.
    explicit RealtimeServer(StandInServer& backend, QObject* parent = nullptr);
    ~RealtimeServer() override;

    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    // Stops listening and drops every connection.
    void close();
    quint16 port() const;
    // ws://127.0.0.1:<port>; a client connects to "/app/<key>" below it.
    QUrl serviceUrl() const;
    QString key() const;
    // Replaces the credentials here and in the backend.
    void setCredentials(const QString& key, const QByteArray& secret);
    // Off: pings go unanswered, as on a connection that died silently.
    void setAnswersPings(bool answers);
    // Splits every message sent from now on into frames of at most this many bytes.
    void setFrameSize(quint64 bytes);

    // Sends the event to every socket subscribed to the channel; returns how many there were.
    int sendEvent(const QString& channelName, const QString& eventName, const QJsonObject& data);
    // Sends "pusher:ping" on every connection.
    void ping();
    // The socket ids subscribed to the channel, sorted.
    QStringList subscribers(const QString& channelName) const;
    // The socket ids of the open connections, sorted.
    QStringList connections() const;
    // Cuts every connection without a closing handshake, as a network failure would.
    void dropConnections();
    QList<RealtimeMessage> messages() const;
    void clearMessages();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace quillo::standin
