#include "SingleInstance.h"

#include "AppPaths.h"
#include "BreadcrumbLog.h"
#include "StringHash.h"

#include <QLocalSocket>

#include <unistd.h>

namespace quillo {

namespace {
// A line per address; a start without addresses sends nothing but still wakes the running one.
constexpr qint64 maximumMessageBytes = 64 * 1024;
} // namespace

SingleInstance::SingleInstance(QString name) : m_name(std::move(name)) {}

QString SingleInstance::defaultName() {
    return QStringLiteral("quillo-%1-%2")
        .arg(geteuid())
        .arg(stableStringHash(AppPaths::dataFolder()), 16, 16, QLatin1Char('0'));
}

bool SingleInstance::handOverOrListen(const QList<QUrl>& urls, Receiver receiver) {
    if (handOver(urls))
        return true;
    m_receiver = std::move(receiver);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            readFrom(socket);
    });
    if (!m_server.listen(m_name)) {
        // Nobody answered, so the socket is left over from a run that ended without closing it.
        QLocalServer::removeServer(m_name);
        if (!m_server.listen(m_name))
            CrashLog(u"Single instance: cannot listen on %@: %@", {m_name, m_server.errorString()});
    }
    return false;
}

bool SingleInstance::handOver(const QList<QUrl>& urls) const {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    for (const QUrl& url : urls)
        message += url.toEncoded() + '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs) && !message.isEmpty())
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void SingleInstance::readFrom(QLocalSocket* socket) {
    socket->setParent(&m_server);
    socket->setReadBufferSize(maximumMessageBytes);
    const auto finish = [this, socket] {
        QList<QUrl> urls;
        for (const QByteArray& line : socket->readAll().split('\n')) {
            const QUrl url = QUrl::fromEncoded(line.trimmed(), QUrl::StrictMode);
            if (url.isValid() && !url.isEmpty())
                urls << url;
        }
        socket->deleteLater();
        if (m_receiver)
            m_receiver(urls);
    };
    // A quick sender may be gone before its connection is taken.
    if (socket->state() == QLocalSocket::UnconnectedState)
        finish();
    else
        QObject::connect(socket, &QLocalSocket::disconnected, socket, finish);
}

} // namespace quillo
