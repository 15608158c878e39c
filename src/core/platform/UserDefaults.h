#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quillo {

// The platform's user defaults: a type-preserving JSON file in the application data folder,
// replaced atomically after every change, with the application's typed accessors on top.
//
// Mapping of the platform extensions this class stands for:
//   NSUserDefaults                 -> value / setValue / removeValue
//   NSUserDefaults(Quillo) getters -> the typed accessors below, with the same names
class UserDefaults {
public:
    explicit UserDefaults(QString filePath);

    // The process's standard defaults, opened in the application data folder on first use.
    static UserDefaults& standard();
    // Forgets the standard defaults so the next use reopens them (tests switch data folders).
    static void resetStandard();

    const QString& filePath() const { return m_path; }

    QVariant value(const QString& key) const { return m_values.value(key); }
    bool contains(const QString& key) const { return m_values.contains(key); }
    void setValue(const QString& key, const QVariant& value);
    void removeValue(const QString& key);

    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;

    // Favourite (enrolled) course identifiers, "favorite_tutorials".
    QList<qint64> favoriteTutorials() const;
    // Stores each identifier once, keeping the first occurrence's place.
    void setFavoriteTutorials(const QList<qint64>& identifiers);

    bool favoriteTutorialsMigrated() const;
    void setFavoriteTutorialsMigrated(bool value);
    bool progressMigrated() const;
    void setProgressMigrated(bool value);
    qint64 goal() const;
    void setGoal(qint64 goal);
    bool shouldScheduleLocalNotification() const;
    void setShouldScheduleLocalNotification(bool value);
    bool localNotificationPermissionsRequested() const;
    void setLocalNotificationPermissionsRequested(bool value);
    std::optional<QString> userIDFA() const;
    void setUserIDFA(const std::optional<QString>& value);
    bool reminderSet() const;
    void setReminderSet(bool value);
    bool appVisitRegistered() const;
    void setAppVisitRegistered(bool value);
    bool keychainValuedMigrated() const;
    void setKeychainValuedMigrated(bool value);
    bool onboardingWasShown() const;
    void setOnboardingWasShown(bool value);
    bool showSignupUponLaunch() const;
    void setShowSignupUponLaunch(bool value);
    bool setGoalShownAfterChapterEnd() const;
    void setSetGoalShownAfterChapterEnd(bool value);
    std::optional<qint64> userGoalCourse() const;
    void setUserGoalCourse(const std::optional<qint64>& course);

    // The reset of a signed-in learner's values at logout; install-wide flags are kept.
    void removeAllValues();

private:
    void load();
    void save() const;

    QString m_path;
    QVariantMap m_values;
};

} // namespace quillo
