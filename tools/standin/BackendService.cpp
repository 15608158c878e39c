/*
 * Serves the backend's endpoints from memory for tests. Each handler takes a Call, reads or
 * updates the caller's UserRecord in m_users keyed by subject, and answers with an HttpResponse,
 * checking body fields with requireFields before changing anything. Storing progress or feedback
 * runs awardBadges, which recomputes the learner's measures through ActivityCalendar, records each
 * new badge as both earned and pending, and hands the learner's channel name to the handler given
 * at construction. Pending badges stay listed by fetchNextAchievements until confirmAchievement
 * removes them. authorizeChannel signs subscriptions with the realtime key and secret.
 */
#include "BackendService.h"

#include "ActivityCalendar.h"
#include "Secrets.h"
#include "ServerDate.h"

#include <QMessageAuthenticationCode>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace quillo::standin {

namespace {
// The realtime service's application key has the form of the real one: 20 lowercase hex digits.
const QString kDefaultRealtimeKey = QStringLiteral("5f0c2a9e7b1d4c3e8a60");
// fetchActivity allows at most this many days, counting both ends.
constexpr qint64 kMaxActivityDays = 366;

enum class Kind { Integer, Text, Boolean };

bool hasKind(const QJsonValue& value, Kind kind) {
    switch (kind) {
    case Kind::Integer:
        // JSON numbers arrive as doubles, so an integer is a whole-valued one: 3 and 3.0 pass, 3.5
        // and "3" do not.
        return value.isDouble() && std::trunc(value.toDouble()) == value.toDouble();
    case Kind::Text:
        return value.isString();
    case Kind::Boolean:
        return value.isBool();
    }
    return false;
}

QString kindName(Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return QStringLiteral("an integer");
    case Kind::Text:
        return QStringLiteral("a text");
    case Kind::Boolean:
        return QStringLiteral("a boolean");
    }
    return {};
}

// Checks fields in list order and answers with the first that is missing or of the wrong kind; a
// missing field reads as undefined, which matches no kind. With where set to "progress[2]: ", a
// bad "tries" gives the message progress[2]: "tries" must be an integer.
std::optional<HttpResponse> requireFields(const QJsonObject& object,
                                          const QList<std::pair<QString, Kind>>& fields,
                                          const QString& where = {}) {
    for (const auto& [name, kind] : fields) {
        if (!hasKind(object.value(name), kind))
            return HttpResponse::error(
                400, QStringLiteral("invalid_body"),
                QStringLiteral("%1\"%2\" must be %3.").arg(where, name, kindName(kind)));
    }
    return std::nullopt;
}

HttpResponse ok() {
    return HttpResponse::json(200, {});
}

enum class Measure { SolvedLessons, LongestStreak, Chapters };

// A badge level is earned once its measure reaches multiplier.
struct CatalogueBadge {
    QString id;
    int level;
    int multiplier; // how much of the measure the level takes
    Measure measure;
    QString title;
    QString description;
};

// Levels of each id are listed in ascending order, which fetchAchievements relies on to end with
// the highest earned. As a function-local static, the list stays in place, so pointers into it
// remain valid.
const QList<CatalogueBadge>& catalogue() {
    static const QList<CatalogueBadge> badges{
        {"first_lesson", 1, 1, Measure::SolvedLessons, "First steps", "Finish your first lesson."},
        {"streak", 1, 3, Measure::LongestStreak, "On a roll", "Learn on 3 days in a row."},
        {"streak", 2, 7, Measure::LongestStreak, "A week strong", "Learn on 7 days in a row."},
        {"streak", 3, 30, Measure::LongestStreak, "Habit formed", "Learn on 30 days in a row."},
        {"chapter", 1, 1, Measure::Chapters, "Chapter closed", "Finish a chapter."},
        {"chapter", 2, 5, Measure::Chapters, "Page turner", "Finish 5 chapters."},
        {"chapter", 3, 10, Measure::Chapters, "Bookworm", "Finish 10 chapters."},
    };
    return badges;
}

// Returns null for a key not in the catalogue.
const CatalogueBadge* findBadge(const BadgeKey& key) {
    for (const CatalogueBadge& badge : catalogue()) {
        if (badge.id == key.id && badge.level == key.level)
            return &badge;
    }
    return nullptr;
}

QJsonObject badgeJson(const CatalogueBadge& badge, bool completed) {
    return {{"id", badge.id},       {"isCompleted", completed},
            {"level", badge.level}, {"multiplier", badge.multiplier},
            {"title", badge.title}, {"description", badge.description}};
}

QJsonObject streakJson(const std::optional<DayRun>& run, int offsetSeconds) {
    // With no run, only a zero length is sent, without start or end.
    if (!run)
        return {{"length", 0}};
    return {{"start", serverDayText(run->first, offsetSeconds)},
            {"end", serverDayText(run->last, offsetSeconds)},
            {"length", run->length()}};
}
} // namespace

// The secret is random per instance, so two servers produce different signatures unless both are
// given the same credentials.
BackendService::BackendService(EarnedHandler onEarned)
    : m_onEarned(std::move(onEarned)), m_realtimeKey(kDefaultRealtimeKey),
      m_realtimeSecret(randomBytes(32)) {}

QString BackendService::channelName(const QString& sub) {
    return QStringLiteral("private-user-") + sub;
}

void BackendService::setRealtimeCredentials(const QString& key, const QByteArray& secret) {
    m_realtimeKey = key;
    m_realtimeSecret = secret;
}

const UserRecord& BackendService::user(const QString& sub) const {
    // An unknown subject reads as this empty record, so read-only handlers never add users;
    // writing handlers use m_users[], which creates the record.
    static const UserRecord none;
    const auto it = m_users.constFind(sub);
    return it == m_users.cend() ? none : *it;
}

HttpResponse BackendService::fetchProgress(const Call& call) const {
    // The course id is the first path capture; a course with nothing stored yields an empty array.
    return HttpResponse::json(
        200, {{"progress", user(call.sub).progress.value(call.captures[0].toLongLong())}});
}

HttpResponse BackendService::storeProgress(const Call& call) {
    const QJsonValue progress = call.fields.value(QStringLiteral("progress"));
    if (!progress.isArray())
        return HttpResponse::error(400, QStringLiteral("invalid_body"),
                                   QStringLiteral("\"progress\" must be an array."));
    const QJsonArray entries = progress.toArray();
    // Every entry is checked before any is stored, so one bad entry leaves the stored progress
    // untouched.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = QStringLiteral("progress[%1]: ").arg(i);
        const QJsonObject entry = entries[i].toObject();
        if (auto invalid = requireFields(entry,
                                         {{"lessonId", Kind::Integer},
                                          {"tutorialVersion", Kind::Integer},
                                          {"tries", Kind::Integer}},
                                         where))
            return *invalid;
        // Dates are optional, but each one present must parse.
        for (const QString& date : {QStringLiteral("startedAt"), QStringLiteral("completedAt")}) {
            if (entry.contains(date) && !parseServerDate(entry.value(date).toString()))
                return HttpResponse::error(
                    400, QStringLiteral("invalid_body"),
                    QStringLiteral("%1\"%2\" is not a server date text.").arg(where, date));
        }
    }
    QJsonArray& stored = m_users[call.sub].progress[call.captures[0].toLongLong()];
    // Entries are appended, never replaced, so resending an entry counts it again on its day.
    for (const QJsonValue& entry : entries)
        stored.append(entry);
    awardBadges(call.sub);
    return ok();
}

HttpResponse BackendService::storeReport(const Call& call) {
    if (auto invalid = requireFields(call.fields, {{"tutorialVersion", Kind::Integer}}))
        return *invalid;
    // The two path captures are stored as numbers alongside the whole body.
    m_users[call.sub].reports.append(
        {call.captures[0].toLongLong(), call.captures[1].toLongLong(), call.fields});
    return ok();
}

HttpResponse BackendService::storeFeedback(const Call& call) {
    if (auto invalid = requireFields(
            call.fields, {{"tutorialVersion", Kind::Integer}, {"enjoy", Kind::Boolean}}))
        return *invalid;
    m_users[call.sub].feedback.append(
        {call.captures[0].toLongLong(), call.captures[1].toLongLong(), call.fields});
    // Each feedback counts as one finished chapter when badges are awarded.
    awardBadges(call.sub);
    return ok();
}

HttpResponse BackendService::fetchSettings(const Call& call) const {
    const auto goal = user(call.sub).dailyLessonsGoal;
    // An unset goal is sent as JSON null.
    return HttpResponse::json(200, {{"dailyLessonsGoal", goal ? QJsonValue(*goal) : QJsonValue()}});
}

HttpResponse BackendService::updateSettings(const Call& call) {
    if (auto invalid = requireFields(call.fields, {{"dailyLessonsGoal", Kind::Integer}}))
        return *invalid;
    const int goal = call.fields.value(QStringLiteral("dailyLessonsGoal")).toInt();
    if (goal < 0)
        return HttpResponse::error(400, QStringLiteral("invalid_body"),
                                   QStringLiteral("\"dailyLessonsGoal\" must not be negative."));
    // A learner who declines a goal sends 0: no goal.
    m_users[call.sub].dailyLessonsGoal = goal == 0 ? std::nullopt : std::optional<int>(goal);
    // The answer echoes the number sent, so a 0 comes back as 0 although no goal is stored.
    return HttpResponse::json(200, {{"dailyLessonsGoal", goal}});
}

HttpResponse BackendService::fetchActivity(const Call& call) const {
    const auto from = parseServerDate(call.request.query.value(QStringLiteral("from")));
    const auto to = parseServerDate(call.request.query.value(QStringLiteral("to")));
    if (!from || !to)
        return HttpResponse::error(
            400, QStringLiteral("invalid_date"),
            QStringLiteral("\"from\" and \"to\" must be server date texts (a \"+\" as %2B)."));
    // Both ends count: from and to on the same day give 1, and a to before from gives 0 or less,
    // which is refused.
    const qint64 days = from->date().daysTo(to->date()) + 1;
    if (days < 1 || days > kMaxActivityDays)
        return HttpResponse::error(400, QStringLiteral("invalid_range"),
                                   QStringLiteral("\"from\" must come before \"to\", at most "
                                                  "%1 days apart.")
                                       .arg(kMaxActivityDays));

    const UserRecord& record = user(call.sub);
    const ActivityCalendar calendar = ActivityCalendar::fromProgress(record.progress);
    // Every day text in the answer uses the offset of "from", while days are compared by each
    // text's own local date.
    const int offset = from->offsetFromUtc();
    QJsonArray activity;
    for (QDate day = from->date(); day <= to->date(); day = day.addDays(1)) {
        activity.append(QJsonObject{{"date", serverDayText(day, offset)},
                                    {"lessonCount", calendar.lessonsOn(day)},
                                    {"goal", record.dailyLessonsGoal.value_or(0)}});
    }
    // The current streak is judged as of the day of "to", not the real today.
    return HttpResponse::json(
        200, {{"activeStreak", streakJson(calendar.currentRun(to->date()), offset)},
              {"longestStreak", streakJson(calendar.longestRun(), offset)},
              {"activity", activity}});
}

HttpResponse BackendService::fetchAchievements(const Call& call) const {
    // One entry per badge: its highest earned level, or its first level while still locked.
    const QList<BadgeKey>& earned = user(call.sub).earned;
    QList<std::pair<const CatalogueBadge*, bool>> shown;
    for (const CatalogueBadge& badge : catalogue()) {
        // With streak levels 1 and 2 earned, level 1 is added as completed and level 2 then
        // replaces it; level 3 is locked and leaves it, so one streak entry at level 2 is sent.
        // With nothing earned, the entry stays at level 1, locked.
        const bool completed = earned.contains(BadgeKey{badge.id, badge.level});
        const auto same = std::find_if(shown.begin(), shown.end(), [&](const auto& entry) {
            return entry.first->id == badge.id;
        });
        if (same == shown.end())
            shown.append({&badge, completed});
        else if (completed)
            *same = {&badge, true};
    }
    QJsonArray badges;
    for (const auto& [badge, completed] : shown)
        badges.append(badgeJson(*badge, completed));
    return HttpResponse::json(200, {{"achievements", badges}});
}

HttpResponse BackendService::fetchNextAchievements(const Call& call) const {
    QJsonArray badges;
    // Pending keys come only from awardBadges, which takes them from the catalogue, so the lookup
    // finds each one.
    for (const BadgeKey& key : user(call.sub).pending)
        badges.append(badgeJson(*findBadge(key), true));
    return HttpResponse::json(200, {{"achievements", badges}});
}

HttpResponse BackendService::confirmAchievement(const Call& call) {
    if (auto invalid =
            requireFields(call.fields, {{"achievementId", Kind::Text}, {"level", Kind::Integer}}))
        return *invalid;
    const BadgeKey key{call.fields.value(QStringLiteral("achievementId")).toString(),
                       call.fields.value(QStringLiteral("level")).toInt()};
    UserRecord& record = m_users[call.sub];
    // Only a badge never earned is refused.
    if (!record.earned.contains(key))
        return HttpResponse::error(404, QStringLiteral("not_found"),
                                   QStringLiteral("No such achievement was earned."));
    record.pending.removeOne(key); // confirming twice is harmless
    return ok();
}

HttpResponse BackendService::storeVisit(const Call& call) {
    if (auto invalid = requireFields(call.fields, {{"appName", Kind::Text}}))
        return *invalid;
    m_users[call.sub].visits.append(call.fields);
    return ok();
}

HttpResponse BackendService::storeDeviceToken(const Call& call) {
    if (auto invalid = requireFields(call.fields, {{"token", Kind::Text}, {"type", Kind::Text}}))
        return *invalid;
    const QString type = call.fields.value(QStringLiteral("type")).toString();
    // Any other type text is refused even though the field is present.
    if (type != QStringLiteral("idfa") && type != QStringLiteral("ios"))
        return HttpResponse::error(400, QStringLiteral("invalid_body"),
                                   QStringLiteral("\"type\" must be \"idfa\" or \"ios\"."));
    m_users[call.sub].deviceTokens.append(call.fields);
    return ok();
}

HttpResponse BackendService::subscribe(const Call& call) const {
    return HttpResponse::json(200, {{"channelName", channelName(call.sub)}});
}

HttpResponse BackendService::authorizeChannel(const Call& call) const {
    // A socket id is digits, a dot, then digits, with nothing around them.
    static const QRegularExpression socketIdFormat(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(\d+\.\d+)")));
    const QString socketId = call.request.query.value(QStringLiteral("socket_id"));
    const QString channel = call.request.query.value(QStringLiteral("channel_name"));
    if (!socketIdFormat.match(socketId).hasMatch() || channel.isEmpty())
        return HttpResponse::error(
            400, QStringLiteral("invalid_request"),
            QStringLiteral("\"socket_id\" and \"channel_name\" are needed."));
    // A learner may only authorise their own channel.
    if (channel != channelName(call.sub))
        return HttpResponse::error(403, QStringLiteral("forbidden"),
                                   QStringLiteral("This channel belongs to someone else."));
    // HMAC-SHA256 over "socketId:channel" with the secret; the answer is the key, a colon and the
    // hex digest.
    const QByteArray signature = QMessageAuthenticationCode::hash(
        (socketId + u':' + channel).toUtf8(), m_realtimeSecret, QCryptographicHash::Sha256);
    return HttpResponse::json(
        200, {{"auth", m_realtimeKey + u':' + QString::fromLatin1(signature.toHex())}});
}

void BackendService::awardBadges(const QString& sub) {
    UserRecord& record = m_users[sub];
    const ActivityCalendar calendar = ActivityCalendar::fromProgress(record.progress);
    // Computed once for all streak badges.
    const auto longest = calendar.longestRun();
    const auto measure = [&](Measure m) -> qint64 {
        switch (m) {
        case Measure::SolvedLessons:
            return calendar.solvedLessons();
        case Measure::LongestStreak:
            return longest ? longest->length() : 0;
        case Measure::Chapters:
            return record.feedback.size();
        }
        return 0;
    };
    bool earnedAny = false;
    for (const CatalogueBadge& badge : catalogue()) {
        const BadgeKey key{badge.id, badge.level};
        // A longest run of 7 days earns streak levels 1 and 2 (multipliers 3 and 7) but not level
        // 3 (30); an earned key is never added twice.
        if (measure(badge.measure) >= badge.multiplier && !record.earned.contains(key)) {
            record.earned.append(key);
            record.pending.append(key);
            earnedAny = true;
        }
    }
    // The handler runs once per call, and only when something new was earned.
    if (earnedAny)
        m_onEarned(channelName(sub));
}

} // namespace quillo::standin
