/*
 * Holds one learner's preferences in an in-memory map owned by this object; reads, writes and
 * removals act directly on that map.
 */
#include "LMRUserDefaults.h"

#include "backend/User.h"

namespace quillo {

// Placeholder until the file store lands: keeps the preferences in memory.
LMRUserDefaults::LMRUserDefaults(std::shared_ptr<User> user) : m_user(std::move(user)) {}

// Appends the suffix to the identifier as given: "42" gives "42-settings.plist".
QString LMRUserDefaults::fileNameForIdentifier(const QString& identifier) {
    return identifier + QStringLiteral("-settings.plist");
}

// A missing key gives an invalid QVariant.
QVariant LMRUserDefaults::preferenceForKey(const QString& key) const {
    return m_cachedUserDefaults.value(key);
}

// A key already present is overwritten.
void LMRUserDefaults::setPreference(const QVariant& value, const QString& key) {
    m_cachedUserDefaults.insert(key, value);
}

// Removing a missing key does nothing.
void LMRUserDefaults::removePreferenceForKey(const QString& key) {
    m_cachedUserDefaults.remove(key);
}

QList<qint64> LMRUserDefaults::favoriteTutorialIDs() {
    return {};
}
void LMRUserDefaults::setFavoriteTutorialIDs(const QList<qint64>&) {}
bool LMRUserDefaults::canAskForAppRating() {
    return true;
}
void LMRUserDefaults::setCanAskForAppRating(bool) {}
void LMRUserDefaults::migrateFavoriteTutorials() {}
void LMRUserDefaults::setupUserSettingsFile() {}
void LMRUserDefaults::migrateIfNeeded() {}
void LMRUserDefaults::synchronizePreferences() {}

} // namespace quillo
