/*
 * Builds the course catalogue from the bundle's JSON. Each entry becomes a course and takes its
 * chapters, lessons and challenges from the education ministry's matching course; then the list is
 * reordered and the featured subset is derived. The catalogue is one shared object held by the
 * service registry and is built in its constructor. A missing or unparsable file leaves it empty,
 * with a log entry. The class also turns item counts into hour estimates and holds the registered
 * learner together with that learner's preferences.
 */
#include "core/catalogue/LMRUniversity.h"

#include "core/catalogue/LMRUserDefaults.h"
#include "core/constants/GeneralConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRMinistryOfEducation.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Bundle.h"
#include "core/platform/Format.h"
#include "core/platform/Localization.h"
#include "core/platform/Services.h"
#include "core/platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace quillo {

namespace {
constexpr int maxFeatured = 4;
} // namespace

LMRUniversity::LMRUniversity() {
    loadTutorials();
}

LMRUniversity::~LMRUniversity() = default;

LMRUniversity& LMRUniversity::sharedUniversity() {
    // The registry creates the catalogue on first request, and the constructor then loads the
    // courses.
    return Services::current().get<LMRUniversity>();
}

void LMRUniversity::resetSharedUniversity() {
    Services::current().drop<LMRUniversity>();
}

void LMRUniversity::loadTutorials() {
    const auto data = Bundle::dataForResource(QStringLiteral("tutorials"), QStringLiteral("json"),
                                              QStringLiteral("tutorials"));
    if (!data) {
        CrashLog(u"The course catalogue is missing from the bundle");
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*data, &error);
    // On failure both course lists stay empty. A document whose root is not an object gives an
    // empty object, which stops at the missing-list check.
    if (error.error != QJsonParseError::NoError) {
        CrashLog(u"The course catalogue is not valid JSON: %@", {error.errorString()});
        return;
    }
    updateUniversityWithTutorials(doc.object());
}

void LMRUniversity::updateUniversityWithTutorials(const QJsonObject& catalogue) {
    const QJsonValue list = catalogue.value(QStringLiteral("tutorials"));
    if (!list.isArray()) {
        CrashLog(u"The course catalogue has no \"tutorials\" list");
        return;
    }
    QList<std::shared_ptr<LMRTutorial>> tutorials;
    for (const QJsonValue& entry : list.toArray()) {
        // A course without a matching course file is still listed, with no chapters and no
        // version.
        auto tutorial = std::make_shared<LMRTutorial>(entry.toObject());
        tutorials.append(tutorial);
        const auto course = LMRMinistryOfEducation::openMinistry().courseForTutorial(*tutorial);
        if (course)
            tutorial->setChapters(_chaptersForTutorial(tutorial, course->chapters));
        tutorial->setTutorialVersion(course ? std::optional(course->version) : std::nullopt);
    }
    // The course with this identifier moves to the front before the featured list is taken, so it
    // also leads that list when it is featured.
    positionTutorialWithId(GeneralConstants::swiftTutorialID(), tutorials);
    m_allTutorials = tutorials;
    // This must follow the assignment, because it reads m_allTutorials.
    _updateFeaturedTutorials();
}

QList<std::shared_ptr<LMRChapter>>
LMRUniversity::_chaptersForTutorial(const std::shared_ptr<LMRTutorial>& tutorial,
                                    const QJsonArray& dictionaries) {
    QList<std::shared_ptr<LMRChapter>> chapters;
    // A course without an identifier uses 0 in its file and image names.
    const qint64 courseNumber = tutorial->tutorialId().value_or(0);
    std::shared_ptr<LMRChapter> chapterBefore;
    for (qsizetype c = 0; c < dictionaries.size(); ++c) {
        const QJsonObject dictionary = dictionaries.at(c).toObject();
        auto chapter = std::make_shared<LMRChapter>(dictionary);
        chapter->setTutorial(tutorial);
        chapters.append(chapter);

        // Challenges continue the numbering and the chain of the lessons.
        std::shared_ptr<LMRLesson> previous;
        // Both variables are declared per chapter, so the chain and the count restart at each
        // chapter. The lambda captures them by reference, so the challenge pass continues from
        // where the lessons ended.
        qsizetype item = 0;
        const auto buildItems = [&](const QJsonArray& entries, bool isChallenge) {
            QList<std::shared_ptr<LMRLesson>> items;
            for (const QJsonValue& entry : entries) {
                auto lesson = std::make_shared<LMRLesson>(entry.toObject());
                lesson->setChapter(chapter);
                lesson->setTutorial(tutorial);
                lesson->setIsChallenge(isChallenge);
                lesson->setPreviousLesson(previous);
                if (previous)
                    previous->setNextLesson(lesson);
                // Example: in course 7, chapter index 2, the second challenge after three lessons
                // is item 4. That gives the file name "7-2-4" and the report identifier "<title> ·
                // 3 · 5", whose numbers count from 1.
                lesson->setLessonFileName(format(u"%zd-%zd-%zd", {courseNumber, c, item}));
                lesson->setLessonReportIdentifier(
                    format(u"%@ · %zd · %zd", {tutorial->title(), c + 1, item + 1}));
                items.append(lesson);
                previous = lesson;
                ++item;
            }
            return items;
        };
        chapter->setLessons(
            buildItems(dictionary.value(QStringLiteral("lessons")).toArray(), false));
        chapter->setChallenges(
            buildItems(dictionary.value(QStringLiteral("challenges")).toArray(), true));

        // item counts lessons and challenges together. A chapter with either gets a numbered image
        // and becomes the next chapter of the one before it. A chapter with neither gets
        // "mystery-icon", and no earlier chapter links to it.
        if (item > 0) {
            if (chapterBefore)
                chapterBefore->setNextChapter(chapter);
            chapter->setImageName(format(u"%zd-chapter-%zd", {courseNumber, c}));
        } else {
            chapter->setImageName(QStringLiteral("mystery-icon"));
        }
        // An empty chapter is itself linked to the chapter after it.
        chapterBefore = chapter;
    }
    return chapters;
}

// Only the first match moves, and the others keep their order. With no match the list is
// unchanged.
void LMRUniversity::positionTutorialWithId(qint64 id, QList<std::shared_ptr<LMRTutorial>>& list) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i]->tutorialId() == id) {
            list.move(i, 0);
            return;
        }
    }
}

void LMRUniversity::_updateFeaturedTutorials() {
    m_featuredTutorials.clear();
    for (const auto& tutorial : m_allTutorials) {
        // Walks the catalogue in order and stops after four matches.
        if (m_featuredTutorials.size() == maxFeatured)
            break;
        if (tutorial->isAvailable() && tutorial->isFeatured())
            m_featuredTutorials.append(tutorial);
    }
}

bool LMRUniversity::isTutorialFavorite(const LMRTutorial& tutorial) const {
    // Favourites are read from the standard user defaults, not from the registered learner's
    // preferences file.
    return tutorial.tutorialId() &&
           UserDefaults::standard().favoriteTutorials().contains(*tutorial.tutorialId());
}

QList<std::shared_ptr<LMRTutorial>>
LMRUniversity::tutorialsWithIDs(const QList<qint64>& ids) const {
    QList<std::shared_ptr<LMRTutorial>> result;
    for (const auto& tutorial : m_allTutorials) {
        if (tutorial->tutorialId() && ids.contains(*tutorial->tutorialId()))
            result.append(tutorial);
    }
    return result;
}

double LMRUniversity::estimatedTimeForTutorial(const LMRTutorial& tutorial) const {
    return elapsedTimeForTutorial(tutorial, tutorial.totalNumberOfLessonsAndChallenges());
}

double LMRUniversity::elapsedTimeForTutorial(const LMRTutorial&, qsizetype distinctCount) const {
    // Example: 50 items take 75 minutes, or 1.25 hours; ceil gives 2 and rounding gives 1, so the
    // result is 1.5. For 70 items, or 1.75 hours, both give 2, and 2 is returned.
    const double hours = double(distinctCount) * 1.5 / 60.0;
    const double up = std::ceil(hours);
    const double nearest = std::round(hours);
    return up == nearest ? up : nearest + 0.5;
}

QString LMRUniversity::estimatedTimeStringForTutorial(const LMRTutorial& tutorial) const {
    const double estimate = estimatedTimeForTutorial(tutorial);
    const float single = float(estimate);
    const QString number = QString::number(estimate, 'g', 15);
    // Estimates come in half-hour steps, so only 1 falls between 0.8 and 1.1 and takes the
    // singular key. Formatting with 'g' and 15 digits prints 1.5 as "1.5" and 2 as "2".
    const QString key =
        single > 0.8f && single < 1.1f ? QStringLiteral("%@ Hour") : QStringLiteral("%@ Hours");
    return Localization::localizedFormat(key, {number});
}

void LMRUniversity::registerUser(const std::shared_ptr<User>& user) {
    // Constructing the preferences object reads or creates the learner's preferences file and
    // moves the favourites into it.
    m_user = user;
    if (user)
        m_userDefaults = std::make_shared<LMRUserDefaults>(user);
}

void LMRUniversity::unregisterCurrentUser() {
    m_user.reset();
    m_userDefaults.reset();
}

} // namespace quillo
