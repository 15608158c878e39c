#pragma once

#include "BackendService.h"
#include "HttpRequest.h"
#include "IdentityService.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace quillo::standin {

using RecordedRequest = HttpRequest;

// Replaces or delays the normal answer of the requests it matches.
struct Fault {
    QString method;     // empty: any method
    QString pathPrefix; // compared with the request path, e.g. "/api/v1/tutorials/127"
    int status = 0;     // 0: the normal answer, only delayed
    QByteArray body;
    QByteArray contentType = QByteArrayLiteral("application/json"); // empty: no header
    int delayMs = 0;
    int remaining = -1; // how many requests it still affects; -1: all
};

// The maker's backend and the identity service on one loopback HTTP server, for client tests and
// for trying accounts and sync by hand. All state lives in memory.
class StandInServer : public QObject {
    Q_OBJECT
public:
    explicit StandInServer(QObject* parent = nullptr);
    ~StandInServer() override;

    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    QUrl backendBaseUrl() const;  // http://127.0.0.1:<port>/api; clients append "/v1/<path>"
    QUrl identityBaseUrl() const; // http://127.0.0.1:<port>/identity

    // Switches.
    void setClientId(const QString& clientId); // default IdentityService::kDefaultClientId
    void setTokenLifetime(qint64 seconds);     // default 3600
    void setClock(std::function<qint64()> secondsSinceEpoch);
    void setRefreshFails(bool fails);
    // The backend refuses every identity token issued so far (401), as after its secret changed;
    // a refresh gives one it accepts.
    void revokeIdentityTokens();
    void addFault(const Fault& fault); // the first matching fault applies
    void clearFaults();
    void setRealtimeCredentials(const QString& key, const QByteArray& secret);

    // Accounts and tokens, so that tests can start signed in or with a token about to expire.
    QString createAccount(const QString& email, const QString& password); // the sub, or empty
    IssuedTokens issueTokens(const QString& sub);
    QString issueIdentityToken(const QString& sub, const QString& email,
                               qint64 expiresAtSeconds) const;
    static QString channelName(const QString& sub);

    // Answered at once with 204, never faulted and not among requests(): a request to it that
    // tests send behind the client's has its answer once the server has answered those.
    static constexpr QLatin1StringView kSentinelPath{"/sentinel"};

    // Inspection.
    QList<RecordedRequest> requests() const;
    void clearRequests();
    QJsonArray progress(const QString& sub, qint64 tutorialId) const;
    std::optional<int> dailyLessonsGoal(const QString& sub) const;
    void setDailyLessonsGoal(const QString& sub, int goal);
    QList<QJsonObject> visits(const QString& sub) const;
    QList<QJsonObject> deviceTokens(const QString& sub) const;
    QList<Submission> reports(const QString& sub) const;
    QList<Submission> feedback(const QString& sub) const;
    QList<BadgeKey> pendingAchievements(const QString& sub) const;

Q_SIGNALS:
    // New badges were earned; the realtime service announces "new-achievement" on this channel.
    void achievementsEarned(const QString& channelName);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace quillo::standin
