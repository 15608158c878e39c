#pragma once

#include <QList>
#include <QLocalServer>
#include <QString>
#include <QUrl>

#include <functional>

namespace quillo {

// One running application per data folder. A second start hands its addresses (the URLs of its
// command line) to the one that runs and ends; the one that runs receives them. The socket is
// open to its own user only.
class SingleInstance {
public:
    // The addresses a second start handed over; empty when it was started without any.
    using Receiver = std::function<void(const QList<QUrl>& urls)>;

    // `name` tells the applications apart; the data folder's by default.
    explicit SingleInstance(QString name = defaultName());

    // True when another instance runs and took `urls`: this start should end. Otherwise this
    // instance now listens and hands what later starts send to `receiver`.
    bool handOverOrListen(const QList<QUrl>& urls, Receiver receiver);

    // "quillo-<user>-<hash of the data folder>".
    static QString defaultName();
    static constexpr int timeoutMs = 1000;

private:
    bool handOver(const QList<QUrl>& urls) const;
    void readFrom(class QLocalSocket* socket);

    QString m_name;
    QLocalServer m_server;
    Receiver m_receiver;
};

} // namespace quillo
