#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace quillo {

// One running application per data folder. A second start hands its addresses (the URLs of its
// command line) to the one that runs and ends; the one that runs receives them. The one that
// runs holds a lock file in the data folder, which a crashed run leaves stale and the next start
// takes over, and listens on a local socket open to its own user only.
class SingleInstance {
public:
    // The addresses a second start handed over; empty when it was started without any.
    using Receiver = std::function<void(const QList<QUrl>& urls)>;

    // `name` tells the applications apart; the data folder's by default.
    explicit SingleInstance(QString name = defaultName());
    ~SingleInstance();

    // True when another instance runs and took `urls`: this start should end. Otherwise this
    // instance now listens, when it can, and hands what later starts send to `receiver`.
    bool handOverOrListen(const QList<QUrl>& urls, Receiver receiver);

    // "quillo-<user>-<hash of the data folder>".
    static QString defaultName();
    static constexpr int timeoutMs = 1000;

private:
    void listen(Receiver receiver);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace quillo
