/*
 * Keeps every value in one QVariantMap, read from a JSON file at construction and written whole
 * after each change. encode and decode map variants to JSON and back, writing byte arrays and
 * date-times as single-key tagged objects so their types survive a round trip. Numbers that
 * Json::toInt64 accepts come back as qint64. The typed getters tolerate stored values of other
 * types, falling back to false, zero, an empty list or nothing. The setters go through setValue or
 * removeValue, so each one saves. A failed read or save only leaves a breadcrumb line.
 */
#include "core/platform/UserDefaults.h"

#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Json.h"
#include "core/platform/Services.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace quillo {

namespace {

// The keys as stored in the file; renaming one leaves values already saved under the old name
// unread.
const QString kFavoriteTutorials = QStringLiteral("favorite_tutorials");
const QString kUserGoal = QStringLiteral("user_goal");
const QString kDailyReminders = QStringLiteral("daily_reminders");
const QString kPermissionsRequested = QStringLiteral("permissions_requested");
const QString kUserIDFA = QStringLiteral("user_IDFA");
const QString kReminderSet = QStringLiteral("reminder_set");
const QString kAppVisited = QStringLiteral("app_visited");
const QString kKeychainMigrated = QStringLiteral("keychain_migrated");
const QString kOnboardingShown = QStringLiteral("onboarding_shown");
const QString kFavoritesMigrated = QStringLiteral("favorite_tutorials_migrated");
const QString kProgressMigrated = QStringLiteral("progress_migrated");
const QString kShowSignup = QStringLiteral("show_signup_upon_launch");
const QString kGoalAfterChapterEnd = QStringLiteral("set_goal_after_chapter_end");
const QString kGoalCourse = QStringLiteral("user_goal_tutorial_identifier");

// Bytes and dates have no JSON type of their own: they are written as tagged objects.
const QString kDataTag = QStringLiteral("$data");
const QString kDateTag = QStringLiteral("$date");

// Every integer width is written as a JSON number from its qint64 value; any type not listed is
// written as its toString().
QJsonValue encode(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QByteArray:
        // Base64 text, read back by decode's $data branch.
        return QJsonObject{{kDataTag, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
        // Written with milliseconds, in the same format decode parses, so a round trip keeps them.
        return QJsonObject{{kDateTag, value.toDateTime().toString(Qt::ISODateWithMs)}};
    case QMetaType::QVariantList:
    // A string list is written as an array, so it comes back from the file as a QVariantList of
    // QString rather than a QStringList.
    case QMetaType::QStringList: {
        QJsonArray array;
        for (const QVariant& item : value.toList())
            array.append(encode(item));
        return array;
    }
    // Nested values recurse, so tagged bytes and dates keep their types at any depth.
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), encode(it.value()));
        return object;
    }
    default:
        return value.toString();
    }
}

QVariant decode(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // A number Json::toInt64 accepts becomes a qint64, which is the type the integer getters
        // and favoriteTutorials look for; any other number stays a double.
        if (const auto whole = Json::toInt64(value))
            return QVariant::fromValue(*whole);
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& item : value.toArray())
            list.append(decode(item));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // Only a single-key object is read as a tag, so a map holding $data beside other keys
        // stays a map.
        if (object.size() == 1 && object.value(kDataTag).isString())
            return QByteArray::fromBase64(object.value(kDataTag).toString().toLatin1());
        if (object.size() == 1 && object.value(kDateTag).isString())
            return QDateTime::fromString(object.value(kDateTag).toString(), Qt::ISODateWithMs);
        QVariantMap map;
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), decode(it.value()));
        return map;
    }
    // JSON null becomes an invalid QVariant, which setValue treats as a removal.
    default:
        return {};
    }
}

} // namespace

// The file is read once, here; every later read comes from memory.
UserDefaults::UserDefaults(QString filePath) : m_path(std::move(filePath)) {
    load();
}

UserDefaults& UserDefaults::standard() {
    // The factory opens the file in AppPaths::dataFolder().
    return Services::current().get<UserDefaults>([] {
        return std::make_shared<UserDefaults>(AppPaths::dataFolder() +
                                              QStringLiteral("/user-defaults.json"));
    });
}

void UserDefaults::resetStandard() {
    Services::current().drop<UserDefaults>();
}

void UserDefaults::load() {
    // A missing file is a first start and leaves the map empty without a log line. A file that
    // cannot be opened, or that holds no JSON object, is logged and also leaves the map empty.
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        CrashLog(u"User defaults could not be read: %@", {file.errorString()});
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        CrashLog(u"User defaults file is not a JSON object; starting empty");
        return;
    }
    // The top-level object decodes to a QVariantMap, since it has more or fewer than one key or
    // its one key is no tag.
    m_values = decode(doc.object()).toMap();
}

void UserDefaults::save() const {
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous file in
    // place.
    QSaveFile file(m_path);
    QJsonObject object;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        object.insert(it.key(), encode(it.value()));
    // A failure in open, write or commit is logged; the map in memory keeps the change either way.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        CrashLog(u"User defaults could not be saved: %@", {file.errorString()});
}

void UserDefaults::setValue(const QString& key, const QVariant& value) {
    // An invalid variant removes the key instead of being stored.
    if (!value.isValid()) {
        removeValue(key);
        return;
    }
    m_values.insert(key, value);
    // Each set rewrites the whole file, so a run of setters writes it once per call.
    save();
}

void UserDefaults::removeValue(const QString& key) {
    // Removing an absent key writes nothing.
    if (m_values.remove(key) > 0)
        save();
}

// A number is true when it is nonzero. A string is true after trimming and lowercasing if it is
// true, yes or a nonzero integer, e.g. " YES " and "2" are true and "0" is false. Missing keys and
// other types are false.
bool UserDefaults::boolForKey(const QString& key) const {
    const QVariant v = m_values.value(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return v.toDouble() != 0;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed().toLower();
        return s == u"true" || s == u"yes" || s.toLongLong() != 0;
    }
    default:
        return false;
    }
}

// Bools give 0 or 1. Doubles are truncated toward zero before Json::toInt64, e.g. 3.9 gives 3 and
// -3.9 gives -3, and a double it rejects gives 0. Strings are parsed after trimming, e.g. " 42 "
// gives 42, and an unparsable string gives 0.
qint64 UserDefaults::integerForKey(const QString& key) const {
    const QVariant v = m_values.value(key);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return v.toLongLong();
    case QMetaType::Double:
        return Json::toInt64(QJsonValue(std::trunc(v.toDouble()))).value_or(0);
    case QMetaType::QString:
        return v.toString().trimmed().toLongLong();
    default:
        return 0;
    }
}

// All or nothing: a value that is not a list, or a list with any item that is not a qint64 (a
// stored 3.5, say), reads as empty.
QList<qint64> UserDefaults::favoriteTutorials() const {
    const QVariant v = m_values.value(kFavoriteTutorials);
    if (v.typeId() != QMetaType::QVariantList)
        return {};
    QList<qint64> ids;
    for (const QVariant& item : v.toList()) {
        if (item.typeId() != QMetaType::LongLong)
            return {};
        ids.append(item.toLongLong());
    }
    return ids;
}

// Duplicates are found by QVariant equality on qint64, e.g. [5, 3, 5] is stored as [5, 3].
void UserDefaults::setFavoriteTutorials(const QList<qint64>& identifiers) {
    QVariantList list;
    for (qint64 id : identifiers) {
        const QVariant v = QVariant::fromValue(id);
        if (!list.contains(v))
            list.append(v);
    }
    setValue(kFavoriteTutorials, list);
}

bool UserDefaults::favoriteTutorialsMigrated() const {
    return boolForKey(kFavoritesMigrated);
}
void UserDefaults::setFavoriteTutorialsMigrated(bool value) {
    setValue(kFavoritesMigrated, value);
}
bool UserDefaults::progressMigrated() const {
    return boolForKey(kProgressMigrated);
}
void UserDefaults::setProgressMigrated(bool value) {
    setValue(kProgressMigrated, value);
}
qint64 UserDefaults::goal() const {
    return integerForKey(kUserGoal);
}
void UserDefaults::setGoal(qint64 goal) {
    setValue(kUserGoal, QVariant::fromValue(goal));
}
bool UserDefaults::shouldScheduleLocalNotification() const {
    return boolForKey(kDailyReminders);
}
void UserDefaults::setShouldScheduleLocalNotification(bool value) {
    setValue(kDailyReminders, value);
}
bool UserDefaults::localNotificationPermissionsRequested() const {
    return boolForKey(kPermissionsRequested);
}
void UserDefaults::setLocalNotificationPermissionsRequested(bool value) {
    setValue(kPermissionsRequested, value);
}

// A value of any other type, such as a number written into the file, reads as absent.
std::optional<QString> UserDefaults::userIDFA() const {
    const QVariant v = m_values.value(kUserIDFA);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

// nullopt removes the key, so the getter reads it back as absent.
void UserDefaults::setUserIDFA(const std::optional<QString>& value) {
    if (value)
        setValue(kUserIDFA, *value);
    else
        removeValue(kUserIDFA);
}

bool UserDefaults::reminderSet() const {
    return boolForKey(kReminderSet);
}
void UserDefaults::setReminderSet(bool value) {
    setValue(kReminderSet, value);
}
bool UserDefaults::appVisitRegistered() const {
    return boolForKey(kAppVisited);
}
void UserDefaults::setAppVisitRegistered(bool value) {
    setValue(kAppVisited, value);
}
bool UserDefaults::keychainValuedMigrated() const {
    return boolForKey(kKeychainMigrated);
}
void UserDefaults::setKeychainValuedMigrated(bool value) {
    setValue(kKeychainMigrated, value);
}
bool UserDefaults::onboardingWasShown() const {
    return boolForKey(kOnboardingShown);
}
void UserDefaults::setOnboardingWasShown(bool value) {
    setValue(kOnboardingShown, value);
}
bool UserDefaults::showSignupUponLaunch() const {
    return boolForKey(kShowSignup);
}
void UserDefaults::setShowSignupUponLaunch(bool value) {
    setValue(kShowSignup, value);
}
bool UserDefaults::setGoalShownAfterChapterEnd() const {
    return boolForKey(kGoalAfterChapterEnd);
}
void UserDefaults::setSetGoalShownAfterChapterEnd(bool value) {
    setValue(kGoalAfterChapterEnd, value);
}

// A double goes through Json::toInt64, and an empty result reads as no course; strings and other
// types read as none.
std::optional<qint64> UserDefaults::userGoalCourse() const {
    const QVariant v = m_values.value(kGoalCourse);
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double)
        return Json::toInt64(QJsonValue(v.toDouble()));
    return std::nullopt;
}

void UserDefaults::setUserGoalCourse(const std::optional<qint64>& course) {
    if (course)
        setValue(kGoalCourse, QVariant::fromValue(*course));
    else
        removeValue(kGoalCourse);
}

// Writes the signed-out values directly into the map rather than removing their keys, so their
// getters read false, zero or an empty list. The IDFA and the goal course are dropped. The flags
// for the favourites migration, the permissions request, the app visit, the keychain migration and
// the onboarding are untouched. Bypassing setValue lets the single save at the end cover all the
// changes.
void UserDefaults::removeAllValues() {
    m_values.insert(kFavoriteTutorials, QVariantList());
    m_values.insert(kUserGoal, QVariant::fromValue(qint64(0)));
    m_values.insert(kDailyReminders, false);
    m_values.remove(kUserIDFA);
    m_values.insert(kReminderSet, false);
    m_values.insert(kShowSignup, false);
    m_values.insert(kProgressMigrated, false);
    m_values.insert(kGoalAfterChapterEnd, false);
    m_values.remove(kGoalCourse);
    save();
}

} // namespace quillo
