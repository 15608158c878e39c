#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

namespace quillo {

class LMRChapter;
class LMRTutorial;
class LMRUserDefaults;
class User;

// The course catalogue, built once from the bundle: every course with its chapters, lessons and
// challenges, the application's own course first.
class LMRUniversity {
public:
    // Builds the catalogue from the bundle's "tutorials/tutorials.json" and the course files.
    LMRUniversity();
    ~LMRUniversity();

    static LMRUniversity& sharedUniversity();
    // Drops the shared catalogue so the next request builds it anew (tests switch bundles).
    static void resetSharedUniversity();

    const QList<std::shared_ptr<LMRTutorial>>& allTutorials() const { return m_allTutorials; }
    // The first four courses that are available and featured.
    const QList<std::shared_ptr<LMRTutorial>>& featuredTutorials() const {
        return m_featuredTutorials;
    }

    bool isTutorialFavorite(const LMRTutorial& tutorial) const;
    // The courses of allTutorials, in that order, whose identifier is in the list.
    QList<std::shared_ptr<LMRTutorial>> tutorialsWithIDs(const QList<qint64>& ids) const;

    // Hours the course takes at a minute and a half per item, rounded up to the next half hour.
    double estimatedTimeForTutorial(const LMRTutorial& tutorial) const;
    double elapsedTimeForTutorial(const LMRTutorial& tutorial, qsizetype distinctCount) const;
    QString estimatedTimeStringForTutorial(const LMRTutorial& tutorial) const;

    // The registered learner and that learner's preferences file.
    void registerUser(const std::shared_ptr<User>& user);
    void unregisterCurrentUser();
    const std::shared_ptr<User>& user() const { return m_user; }
    const std::shared_ptr<LMRUserDefaults>& userDefaults() const { return m_userDefaults; }

private:
    void loadTutorials();
    void updateUniversityWithTutorials(const QJsonObject& catalogue);
    // Builds the course's chapters from its chapter dictionaries.
    static QList<std::shared_ptr<LMRChapter>>
    _chaptersForTutorial(const std::shared_ptr<LMRTutorial>& tutorial,
                         const QJsonArray& dictionaries);
    static void positionTutorialWithId(qint64 id, QList<std::shared_ptr<LMRTutorial>>& tutorials);
    void _updateFeaturedTutorials();

    QList<std::shared_ptr<LMRTutorial>> m_allTutorials;
    QList<std::shared_ptr<LMRTutorial>> m_featuredTutorials;
    std::shared_ptr<User> m_user;
    std::shared_ptr<LMRUserDefaults> m_userDefaults;
};

} // namespace quillo
