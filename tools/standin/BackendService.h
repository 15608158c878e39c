#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quillo::standin {

// A lesson report or a chapter feedback: the course, the lesson or chapter, and the body as sent.
struct Submission {
    qint64 tutorialId = 0;
    qint64 targetId = 0;
    QJsonObject body;
};

struct BadgeKey {
    QString id;
    int level = 0;
    friend bool operator==(const BadgeKey&, const BadgeKey&) = default;
};

// Everything the backend keeps for one account.
struct UserRecord {
    std::optional<int> dailyLessonsGoal;
    QMap<qint64, QJsonArray> progress; // by course, entries as posted
    QList<Submission> reports;
    QList<Submission> feedback;
    QList<QJsonObject> visits;
    QList<QJsonObject> deviceTokens;
    QList<BadgeKey> earned;
    QList<BadgeKey> pending; // earned but not yet confirmed
};

// One routed request, as the handlers see it.
struct Call {
    const HttpRequest& request;
    QStringList captures; // the identifiers in the path, in order
    QString sub;          // the token's subject; empty for the identity service
    QJsonObject fields;   // the decoded body, empty without one
};

// The maker's backend: per-account progress, goal, activity, badges, visits, device tokens and
// the realtime channel.
class BackendService {
public:
    // Told the learner's channel whenever a request earns new badges.
    using EarnedHandler = std::function<void(const QString& channelName)>;

    explicit BackendService(EarnedHandler onEarned);

    static QString channelName(const QString& sub);
    void setRealtimeCredentials(const QString& key, const QByteArray& secret);

    const UserRecord& user(const QString& sub) const;
    void setDailyLessonsGoal(const QString& sub, int goal) { m_users[sub].dailyLessonsGoal = goal; }

    HttpResponse fetchProgress(const Call& call) const;
    HttpResponse storeProgress(const Call& call);
    HttpResponse storeReport(const Call& call);
    HttpResponse storeFeedback(const Call& call);
    HttpResponse fetchSettings(const Call& call) const;
    HttpResponse updateSettings(const Call& call);
    HttpResponse fetchActivity(const Call& call) const;
    HttpResponse fetchAchievements(const Call& call) const;
    HttpResponse fetchNextAchievements(const Call& call) const;
    HttpResponse confirmAchievement(const Call& call);
    HttpResponse storeVisit(const Call& call);
    HttpResponse storeDeviceToken(const Call& call);
    HttpResponse subscribe(const Call& call) const;
    HttpResponse authorizeChannel(const Call& call) const;

private:
    void awardBadges(const QString& sub);

    EarnedHandler m_onEarned;
    QString m_realtimeKey;
    QByteArray m_realtimeSecret;
    QHash<QString, UserRecord> m_users;
};

} // namespace quillo::standin
