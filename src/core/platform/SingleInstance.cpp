#include "core/platform/SingleInstance.h"

#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/StringHash.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace quillo {

namespace {
// A line per address; a start without addresses sends nothing but still wakes the running one.
constexpr qsizetype maximumMessageBytes = 64 * 1024;
// A hand-over has this long from its connection, however its bytes come: each step of the sender
// takes at most timeoutMs, and one that sends a byte now and then must not hold the connection.
constexpr int handOverDeadlineMs = 3 * SingleInstance::timeoutMs;
// How often a start that finds the lock taken looks again whether its holder listens yet.
constexpr unsigned long lockRetryMs = 20;

// Whether the process at the other end of a local socket runs as this user. The socket's mode
// keeps other users out; this still holds should the mode have slipped, or should another user
// have put a socket under the name first.
bool isOwnUser(qintptr socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

enum class HandOver { Taken, NobodyListens, NoAnswer };

HandOver handOver(const QString& name, const QList<QUrl>& urls) {
    QLocalSocket socket;
    socket.connectToServer(name);
    // Every step waits at most timeoutMs: a stuck instance must not hold this start.
    if (!socket.waitForConnected(SingleInstance::timeoutMs))
        return socket.error() == QLocalSocket::SocketTimeoutError ? HandOver::NoAnswer
                                                                  : HandOver::NobodyListens;
    if (!isOwnUser(socket.socketDescriptor()))
        return HandOver::NoAnswer;
    for (const QUrl& url : urls)
        socket.write(url.toEncoded() + '\n');
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(SingleInstance::timeoutMs))
            return HandOver::NoAnswer;
    }
    // The running instance reads up to the end and closes: its close says it took the message.
    ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
    return socket.waitForDisconnected(SingleInstance::timeoutMs) ? HandOver::Taken
                                                                 : HandOver::NoAnswer;
}

QList<QUrl> addressesIn(const QByteArray& message) {
    QList<QUrl> urls;
    for (const QByteArray& line : message.split('\n')) {
        const QUrl url = QUrl::fromEncoded(line.trimmed(), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            urls << url;
    }
    return urls;
}

// Reads what a later start sends on `socket` up to its end, and hands the addresses over.
void serve(QLocalServer* server, QLocalSocket* socket, const SingleInstance::Receiver& receiver) {
    const auto drop = [server, socket] {
        QObject::disconnect(socket, nullptr, server, nullptr);
        socket->abort();
        socket->deleteLater();
    };
    if (!isOwnUser(socket->socketDescriptor())) {
        CrashLog(u"Single instance: refused a connection of another user");
        drop();
        return;
    }
    const auto message = std::make_shared<QByteArray>();
    // False, and the connection dropped, once the message is over the limit.
    const auto take = [socket, message, drop] {
        // Room for a byte over the limit tells a message that is too long from one that fills it.
        *message += socket->read(maximumMessageBytes + 1 - message->size());
        if (message->size() <= maximumMessageBytes)
            return true;
        CrashLog(u"Single instance: dropped a message over %d bytes", {maximumMessageBytes});
        drop();
        return false;
    };
    QObject::connect(socket, &QLocalSocket::readyRead, server, take);
    QObject::connect(socket, &QLocalSocket::disconnected, server,
                     [server, socket, message, take, receiver] {
                         if (!take())
                             return;
                         QObject::disconnect(socket, nullptr, server, nullptr);
                         socket->deleteLater();
                         const QList<QUrl> urls = addressesIn(*message);
                         // One line, however many addresses: nothing logs them one by one.
                         CrashLog(u"Single instance: a later start handed over %d addresses",
                                  {int(urls.size())});
                         if (receiver)
                             receiver(urls);
                     });
    QTimer::singleShot(handOverDeadlineMs, socket, drop);
}
} // namespace

SingleInstance::SingleInstance(QString name) : m_name(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultName() {
    return QStringLiteral("quillo-%1-%2")
        .arg(geteuid())
        .arg(stableStringHash(AppPaths::dataFolder()), 16, 16, QLatin1Char('0'));
}

bool SingleInstance::handOverOrListen(const QList<QUrl>& urls, Receiver receiver) {
    auto lock = std::make_unique<QLockFile>(AppPaths::dataFolder() + u'/' + m_name +
                                            QStringLiteral(".lock"));
    // Held for the whole run: only the lock of a process that has ended is stale.
    lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        switch (handOver(m_name, urls)) {
        case HandOver::Taken:
            return true;
        case HandOver::NoAnswer:
            CrashLog(u"Single instance: %@ does not answer; this start runs alone", {m_name});
            return false;
        case HandOver::NobodyListens:
            break;
        }
        if (lock->tryLock()) {
            m_lock = std::move(lock);
            listen(std::move(receiver));
            return false;
        }
        // Taken by a start at the same moment, which is about to listen.
        if (lock->error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            CrashLog(u"Single instance: cannot take the lock of %@; this start runs alone",
                     {m_name});
            return false;
        }
        QThread::msleep(lockRetryMs);
    }
}

void SingleInstance::listen(Receiver receiver) {
    // The lock says that nobody listens any more on a socket left under the name.
    QLocalServer::removeServer(m_name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        CrashLog(u"Single instance: cannot listen on %@: %@", {m_name, m_server->errorString()});
        m_server.reset();
        // A later start then runs alone at once instead of waiting for this one to listen.
        m_lock.reset();
        return;
    }
    QLocalServer* const server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server,
                     [server, receiver = std::move(receiver)] {
                         while (QLocalSocket* socket = server->nextPendingConnection())
                             serve(server, socket, receiver);
                     });
}

} // namespace quillo
