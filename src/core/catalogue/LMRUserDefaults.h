#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quillo {

class User;

// One learner's own preferences file, "<hash>-settings.plist" in the documents folder, named from
// the stable hash of the learner's identifier (0 without one). The file is an XML property list
// holding the preferences dictionary (so dates keep whole seconds); it is read once into a cache
// and replaced whole, atomically, after every change. Used from the main thread only, so no lock
// is taken.
class LMRUserDefaults {
public:
    // Opens (creating when missing) the learner's file and moves the legacy favourites entry of
    // the standard user defaults into it. The file's path is fixed here. A file that cannot be
    // read is moved aside (kept under a name ending in ".unreadable-<time>") and the preferences
    // start empty.
    explicit LMRUserDefaults(std::shared_ptr<User> user);

    const std::shared_ptr<User>& user() const { return m_user; }
    const QVariantMap& cachedUserDefaults() const { return m_cachedUserDefaults; }
    const QString& userDefaultsFileURL() const { return m_path; }

    // The decimal hash of the identifier followed by "-settings.plist"; "0-settings.plist" for
    // none (or an empty one).
    static QString fileNameForIdentifier(const std::optional<QString>& identifier);

    QVariant preferenceForKey(const QString& key) const;
    // Sets the value (an invalid one removes the key) and rewrites the file. A value that has no
    // property-list form is refused and changes nothing. False when the value was refused or the
    // file could not be written; in the latter case the cache keeps the value and the next
    // successful write stores it.
    bool setPreference(const QVariant& value, const QString& key);
    bool removePreferenceForKey(const QString& key);

    // "FavoriteTutorialIDs": a keyed archive of the list of course identifiers. Anything else
    // stored there reads as an empty list; a missing entry is first stored as an empty list.
    QList<qint64> favoriteTutorialIDs();
    bool setFavoriteTutorialIDs(const QList<qint64>& ids);
    // "CanAskForAppRating"; a missing entry is first stored as true.
    bool canAskForAppRating();
    bool setCanAskForAppRating(bool value);

    // The launch step that moves this file's favourites into the standard user defaults, once
    // per installation: nothing happens when the defaults say it was done.
    void migrateFavoriteTutorials();

private:
    void setupUserSettingsFile();
    void setAside(const QString& reason);
    void migrateIfNeeded();
    bool synchronizePreferences();

    std::shared_ptr<User> m_user;
    QVariantMap m_cachedUserDefaults;
    QString m_path;
    // Off when an unreadable file could not be moved aside: it is never overwritten then.
    bool m_mayWrite = true;
};

} // namespace quillo
