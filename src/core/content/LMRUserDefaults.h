#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace quillo {

class User;

// One learner's own preferences file, "<hash>-settings.plist" in the documents folder, named from
// a stable hash of the learner's identifier (0 without one). Read once into a cache; the whole
// file is replaced atomically after every change.
class LMRUserDefaults {
public:
    // Opens (creating when missing) the learner's file and moves the legacy favourites entry of
    // the standard user defaults into it. The file's path is fixed here.
    explicit LMRUserDefaults(std::shared_ptr<User> user);

    const std::shared_ptr<User>& user() const { return m_user; }
    const QVariantMap& cachedUserDefaults() const { return m_cachedUserDefaults; }
    const QString& userDefaultsFileURL() const { return m_path; }

    // The file name for an identifier: the decimal hash followed by "-settings.plist".
    static QString fileNameForIdentifier(const QString& identifier);

    QVariant preferenceForKey(const QString& key) const;
    // An invalid value removes the key.
    void setPreference(const QVariant& value, const QString& key);
    void removePreferenceForKey(const QString& key);

    QList<qint64> favoriteTutorialIDs();
    void setFavoriteTutorialIDs(const QList<qint64>& ids);
    bool canAskForAppRating();
    void setCanAskForAppRating(bool value);

    // The launch step that moves this file's favourites into the standard user defaults.
    void migrateFavoriteTutorials();

private:
    void setupUserSettingsFile();
    void migrateIfNeeded();
    void synchronizePreferences();

    std::shared_ptr<User> m_user;
    QVariantMap m_cachedUserDefaults;
    QString m_path;
};

} // namespace quillo
