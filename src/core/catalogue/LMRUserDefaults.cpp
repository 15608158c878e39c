/*
 * Keeps one learner's preferences in a property-list file named by a hash of the learner's
 * identifier, with an in-memory dictionary as the only source for reads. Construction loads the
 * file, then moves the favourites from the standard user defaults into it. Every change rewrites
 * the whole dictionary as XML through synchronizePreferences. A file that cannot be read is moved
 * aside; if that fails, writing is disabled so the damaged file is not replaced. Favourites are
 * stored as a keyed archive of a list of whole numbers.
 */
#include "core/catalogue/LMRUserDefaults.h"

#include "core/backend/User.h"
#include "core/platform/AppPaths.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Json.h"
#include "core/platform/StringHash.h"
#include "core/platform/UserDefaults.h"
#include "core/storage/DamagedFile.h"
#include "core/storage/KeyedArchive.h"
#include "core/storage/PropertyList.h"

#include <QFile>
#include <QSaveFile>

namespace quillo {

namespace {

const QString kFavoriteTutorialIDs = QStringLiteral("FavoriteTutorialIDs");
const QString kCanAskForAppRating = QStringLiteral("CanAskForAppRating");

QList<qint64> identifiersFrom(const QVariant& stored) {
    if (stored.typeId() != QMetaType::QByteArray)
        return {};
    const auto list = KeyedArchive::unarchive(stored.toByteArray());
    if (!list || list->typeId() != QMetaType::QVariantList)
        return {};
    QList<qint64> ids;
    for (const QVariant& item : list->toList()) {
        // Whole numbers only; anything else in the list is passed over.
        const auto id = item.typeId() == QMetaType::LongLong
                            ? std::optional<qint64>(item.toLongLong())
                            : Json::toInt64(QJsonValue::fromVariant(item));
        if (id)
            ids.append(*id);
    }
    return ids;
}

} // namespace

LMRUserDefaults::LMRUserDefaults(std::shared_ptr<User> user)
    : m_user(std::move(user)),
      m_path(AppPaths::documentsFolder() + u'/' +
             fileNameForIdentifier(m_user ? m_user->identifier() : std::nullopt)) {
    // The file is loaded before the migration because each write serializes the whole cached
    // dictionary. Migrating into an empty cache first would replace the stored preferences with
    // the migrated key alone.
    setupUserSettingsFile();
    migrateIfNeeded();
}

QString LMRUserDefaults::fileNameForIdentifier(const std::optional<QString>& identifier) {
    // Without an identifier, or with an empty one, the hash is 0 and the file is
    // "0-settings.plist", shared by every such learner.
    const quint64 hash = identifier && !identifier->isEmpty() ? stableStringHash(*identifier) : 0;
    return QString::number(hash) + QStringLiteral("-settings.plist");
}

void LMRUserDefaults::setupUserSettingsFile() {
    // The cache is cleared first, so every early return below leaves an empty dictionary.
    m_cachedUserDefaults.clear();
    QFile file(m_path);
    if (!file.exists()) {
        // An empty file stands for an empty dictionary.
        if (!file.open(QIODevice::WriteOnly))
            CrashLog(u"Preferences file could not be created: %@", {file.errorString()});
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setAside(file.errorString());
        return;
    }
    const QByteArray content = file.readAll();
    file.close();
    // An empty file, like the one created above, is an empty dictionary and needs no parsing.
    if (content.isEmpty())
        return;
    const auto parsed = PropertyList::parse(content);
    if (!parsed || parsed->typeId() != QMetaType::QVariantMap) {
        setAside(QStringLiteral("not a property-list dictionary"));
        return;
    }
    m_cachedUserDefaults = parsed->toMap();
}

void LMRUserDefaults::setAside(const QString& reason) {
    // The next write would replace the file: keep what it held instead of losing it silently.
    if (const auto aside = DamagedFile::setAside(m_path)) {
        CrashLog(u"Preferences file could not be read (%@); it was moved to %@", {reason, *aside});
        return;
    }
    // If the file was moved, the next write creates a fresh one. If not, this flag makes
    // synchronizePreferences refuse every write, while the cached dictionary still changes in
    // memory.
    m_mayWrite = false;
    CrashLog(u"Preferences file could not be read (%@) nor moved aside; it will not be written",
             {reason});
}

void LMRUserDefaults::migrateIfNeeded() {
    UserDefaults& defaults = UserDefaults::standard();
    const QVariant legacy = defaults.value(kFavoriteTutorialIDs);
    // No legacy value means there is nothing to move.
    if (!legacy.isValid())
        return;
    // Removed from the user defaults only once the file holds it.
    if (setPreference(legacy, kFavoriteTutorialIDs))
        defaults.removeValue(kFavoriteTutorialIDs);
    else
        CrashLog(u"Favourites were not moved into the preferences file; they stay in the defaults");
}

QVariant LMRUserDefaults::preferenceForKey(const QString& key) const {
    // An absent key returns an invalid QVariant, which the getters below treat as unset.
    return m_cachedUserDefaults.value(key);
}

bool LMRUserDefaults::setPreference(const QVariant& value, const QString& key) {
    // An invalid value means the key is removed.
    if (!value.isValid()) {
        m_cachedUserDefaults.remove(key);
        return synchronizePreferences();
    }
    // A value the file cannot hold would make every later write fail: refuse it here.
    if (!PropertyList::serialize(value, PropertyList::Format::Binary)) {
        CrashLog(u"Preference %@ has no property-list form and was not stored", {key});
        return false;
    }
    m_cachedUserDefaults.insert(key, value);
    return synchronizePreferences();
}

bool LMRUserDefaults::removePreferenceForKey(const QString& key) {
    m_cachedUserDefaults.remove(key);
    return synchronizePreferences();
}

bool LMRUserDefaults::synchronizePreferences() {
    CrashLog(u"%s [Line %d] synchronizing userDefaults: %@",
             {Q_FUNC_INFO, __LINE__, PropertyList::describe(m_cachedUserDefaults)});
    // The log entry is written even when writes are disabled; in that case the changes stay only
    // in memory and the call reports failure.
    if (!m_mayWrite)
        return false;
    const auto xml = PropertyList::serialize(m_cachedUserDefaults, PropertyList::Format::Xml);
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write leaves the previous file whole.
    QSaveFile file(m_path);
    if (!xml || !file.open(QIODevice::WriteOnly) || file.write(*xml) != xml->size() ||
        !file.commit()) {
        CrashLog(u"Preferences file could not be written: %@", {file.errorString()});
        return false;
    }
    return true;
}

QList<qint64> LMRUserDefaults::favoriteTutorialIDs() {
    const QVariant stored = preferenceForKey(kFavoriteTutorialIDs);
    if (!stored.isValid()) {
        // A missing key is written as an empty list, so the key exists afterwards.
        setFavoriteTutorialIDs({});
        return {};
    }
    return identifiersFrom(stored);
}

bool LMRUserDefaults::setFavoriteTutorialIDs(const QList<qint64>& ids) {
    QVariantList list;
    for (qint64 id : ids)
        list.append(QVariant::fromValue(id));
    // Each identifier is stored as a 64-bit integer, the type identifiersFrom reads without
    // conversion.
    return setPreference(*KeyedArchive::archive(list), kFavoriteTutorialIDs);
}

bool LMRUserDefaults::canAskForAppRating() {
    const QVariant stored = preferenceForKey(kCanAskForAppRating);
    switch (stored.typeId()) {
    case QMetaType::Bool:
        return stored.toBool();
    case QMetaType::LongLong:
    case QMetaType::Double:
        return stored.toDouble() != 0;
    case QMetaType::QString:
        // A text that gives no truth value counts as true.
        return Json::truthValueLenient(QJsonValue(stored.toString())).value_or(true);
    default:
        // A missing value is written as true. A value of any other type also gives true but is
        // left as stored.
        if (!stored.isValid())
            setCanAskForAppRating(true);
        return true;
    }
}

bool LMRUserDefaults::setCanAskForAppRating(bool value) {
    return setPreference(value, kCanAskForAppRating);
}

void LMRUserDefaults::migrateFavoriteTutorials() {
    UserDefaults& defaults = UserDefaults::standard();
    // The migrated flag makes this run only once, so later calls do not overwrite the standard
    // defaults' favourites.
    if (defaults.favoriteTutorialsMigrated())
        return;
    defaults.setFavoriteTutorials(favoriteTutorialIDs());
    defaults.setFavoriteTutorialsMigrated(true);
}

} // namespace quillo
