#include "SingleInstance.h"

#include "AppPaths.h"
#include "BreadcrumbLog.h"
#include "StringHash.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quillo {

namespace {
// A line per address; a start without addresses sends nothing but still wakes the running one.
constexpr qsizetype maximumMessageBytes = 64 * 1024;
// A hand-over has this long from its connection, however its bytes come: each step of the sender
// takes at most timeoutMs, and one that sends a byte now and then must not hold the connection.
constexpr int handOverDeadlineMs = 3 * SingleInstance::timeoutMs;

// A descriptor, closed with its owner.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

Fd unixSocket(int flags = 0) {
    return Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
}

// connect() or bind() `socket` to the file at `path`. A path too long for a socket address fails
// with ENAMETOOLONG rather than reaching another file.
bool attach(int (*call)(int, const sockaddr*, socklen_t), int socket, const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return call(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Whether the process at the other end of `socket` runs as this user.
bool isOwnUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

// True when an instance of this user listens at `path` and took the message.
bool handOver(const QByteArray& path, const QList<QUrl>& urls) {
    const Fd socket = unixSocket();
    // Every step waits at most this long: a stuck instance must not hold this start.
    const timeval timeout{SingleInstance::timeoutMs / 1000,
                          SingleInstance::timeoutMs % 1000 * 1000};
    for (const int option : {SO_SNDTIMEO, SO_RCVTIMEO})
        ::setsockopt(socket.get(), SOL_SOCKET, option, &timeout, sizeof timeout);
    // ECONNREFUSED or ENOENT: nobody runs. Another user's socket must not read the addresses.
    if (!attach(::connect, socket.get(), path) || !isOwnUser(socket.get()))
        return false;
    QByteArray message;
    for (const QUrl& url : urls)
        message += url.toEncoded() + '\n';
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t n = ::send(socket.get(), message.constData() + sent,
                                 size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno != EINTR)
            return false;
        sent += std::max<ssize_t>(n, 0);
    }
    // The running instance reads up to the end and closes: its close says it took the message.
    if (::shutdown(socket.get(), SHUT_WR) != 0)
        return false;
    char byte;
    ssize_t n;
    do
        n = ::recv(socket.get(), &byte, 1, 0);
    while (n < 0 && errno == EINTR);
    return n == 0;
}

// The private folder the socket is bound in before it moves to `path`: "<path>.d". Made when
// missing and removed with the instance, never on the way to the first frame, since removing a
// folder costs more than all the rest of the socket's set-up. One left by a run that ended
// without removing it is used again when it is this user's alone.
QByteArray privateFolder(const QByteArray& path) {
    return path + ".d";
}

bool makePrivateFolder(const QByteArray& folder) {
    if (::mkdir(folder.constData(), S_IRWXU) == 0)
        return true;
    struct stat info {};
    if (errno != EEXIST || ::lstat(folder.constData(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0)
        return true;
    errno = EEXIST;
    return false;
}

// Makes `socket` listen at `path`, open to this user only; 0 or the error. The umask cannot keep
// others out while another thread runs, so the socket is bound and listens in the private folder
// first and is then moved into place, never over another instance's socket.
int listenAt(int socket, const QByteArray& path) {
    const QByteArray folder = privateFolder(path);
    if (!makePrivateFolder(folder))
        return errno;
    // Named after the process: starts at the same moment each bind their own.
    const QByteArray bound = folder + "/s." + QByteArray::number(::getpid());
    bool listening = false;
    const auto cleanUp = qScopeGuard([&] {
        ::unlink(bound.constData());
        if (!listening)
            ::rmdir(folder.constData());
    });
    if (!attach(::bind, socket, bound) || ::chmod(bound.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::listen(socket, SOMAXCONN) != 0)
        return errno;
    const auto moveIntoPlace = [&] {
        listening = ::renameat2(AT_FDCWD, bound.constData(), AT_FDCWD, path.constData(),
                                RENAME_NOREPLACE) == 0;
        return listening;
    };
    if (moveIntoPlace())
        return 0;
    if (errno != EEXIST)
        return errno;
    // Nobody listens at a socket left by a run that ended without removing it.
    const Fd probe = unixSocket(SOCK_NONBLOCK);
    if (attach(::connect, probe.get(), path) || errno != ECONNREFUSED)
        return EEXIST;
    return ::unlink(path.constData()) == 0 && moveIntoPlace() ? 0 : errno;
}
} // namespace

struct SingleInstance::Server {
    struct Connection {
        explicit Connection(Fd socket) : fd(std::move(socket)) {}
        Fd fd;
        QSocketNotifier notifier{fd.get(), QSocketNotifier::Read};
        QTimer deadline;
        QByteArray message;
    };
    using Connections = std::list<Connection>;

    Server(QByteArray socketPath, Fd socket, Receiver onUrls);
    ~Server() {
        ::unlink(path.constData());
        ::rmdir(privateFolder(path).constData());
    }
    void accept();
    void read(Connections::iterator connection);

    const QByteArray path;
    const Fd fd;
    QSocketNotifier acceptor{fd.get(), QSocketNotifier::Read};
    const Receiver receiver;
    Connections connections;
};

SingleInstance::Server::Server(QByteArray socketPath, Fd socket, Receiver onUrls)
    : path(std::move(socketPath)), fd(std::move(socket)), receiver(std::move(onUrls)) {
    QObject::connect(&acceptor, &QSocketNotifier::activated, &acceptor, [this] { accept(); });
}

void SingleInstance::Server::accept() {
    Fd socket(::accept4(fd.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (socket.get() < 0)
        return;
    if (!isOwnUser(socket.get())) {
        CrashLog(u"Single instance: refused a connection of another user");
        return;
    }
    const auto connection = connections.emplace(connections.end(), std::move(socket));
    QObject::connect(&connection->notifier, &QSocketNotifier::activated, &connection->notifier,
                     [this, connection] { read(connection); });
    connection->deadline.callOnTimeout(&connection->deadline,
                                       [this, connection] { connections.erase(connection); });
    connection->deadline.start(handOverDeadlineMs);
}

void SingleInstance::Server::read(Connections::iterator connection) {
    QByteArray& message = connection->message;
    const qsizetype received = message.size();
    // Room for a byte over the limit tells a message that is too long from one that fills it.
    message.resize(maximumMessageBytes + 1);
    const ssize_t n =
        ::read(connection->fd.get(), message.data() + received, size_t(message.size() - received));
    message.resize(received + std::max<ssize_t>(n, 0));
    if (n < 0 && errno == EAGAIN)
        return;
    if (n > 0 && message.size() <= maximumMessageBytes)
        return;
    // A message too long or a broken connection is dropped.
    if (n != 0) {
        if (n > 0)
            CrashLog(u"Single instance: dropped a message over %d bytes", {maximumMessageBytes});
        connections.erase(connection);
        return;
    }
    QList<QUrl> urls;
    for (const QByteArray& line : message.split('\n')) {
        const QUrl url = QUrl::fromEncoded(line.trimmed(), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty())
            urls << url;
    }
    // The close tells the sender that its message was taken.
    connections.erase(connection);
    // One line, however many addresses: nothing logs them one by one.
    CrashLog(u"Single instance: a later start handed over %d addresses", {int(urls.size())});
    if (receiver)
        receiver(urls);
}

SingleInstance::SingleInstance(QString name) : m_name(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultName() {
    return QStringLiteral("quillo-%1-%2")
        .arg(geteuid())
        .arg(stableStringHash(AppPaths::dataFolder()), 16, 16, QLatin1Char('0'));
}

bool SingleInstance::handOverOrListen(const QList<QUrl>& urls, Receiver receiver) {
    // Where versions on QLocalServer put it, so that they and this one find each other.
    const QByteArray path = QFile::encodeName(QDir::tempPath() + u'/' + m_name);
    if (handOver(path, urls))
        return true;
    Fd socket = unixSocket(SOCK_NONBLOCK);
    if (const int error = listenAt(socket.get(), path))
        CrashLog(u"Single instance: cannot listen on %@: %@", {m_name, qt_error_string(error)});
    else
        m_server = std::make_unique<Server>(path, std::move(socket), std::move(receiver));
    return false;
}

} // namespace quillo
