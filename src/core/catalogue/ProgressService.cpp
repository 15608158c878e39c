/*
 * Stores, counts, sends and restores the learner's lesson progress records through the default
 * ProgressDatabase, and reacts to login and logout. Records are stamped with the signed-in
 * learner's identifier on the way in. syncProgress groups unsynced records by course and posts
 * each group through TutorialService. While a request is open, the rows' ids stay in
 * m_recordsInFlight, so a second sync skips them and waitForSyncInFlight can run a local event
 * loop until the set empties. A restore fetches each favourite course's records and swaps them in
 * for the equal synced ones in one write, then posts the course's progress notification.
 */
#include "core/catalogue/ProgressService.h"

#include "core/backend/APIManager.h"
#include "core/backend/AccessToken.h"
#include "core/backend/User.h"
#include "core/catalogue/LMRProgress.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/UserDefaults.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTimer>

#include <map>
#include <set>
#include <tuple>

namespace quillo {

namespace {

ProgressDatabase& database() {
    return ProgressDatabase::defaultDatabase();
}

// Joins the three parts into one crash-log line; for example ("Progress for tutorial ", 7, " could
// not…") gives "Progress for tutorial 7 could not…".
void logForTutorial(const QString& before, qint64 tutorialId, const QString& after = {}) {
    CrashLog(u"%@", {before + QString::number(tutorialId) + after});
}

// What makes a stored record the same as a fetched one. Unlike isEqualToProgress, a date that
// both lack matches, so that a restore replaces such a record instead of adding it once more.
using RecordKey = std::tuple<qint64, qint64, qint64, qint64, bool, std::optional<Instant>,
                             std::optional<Instant>>;

// The tuple's ordering lets the keys sit in a std::set, so each stored record is matched with one
// lookup.
RecordKey keyOf(const LessonProgress& record) {
    return {record.tutorialId(), record.tutorialVersion(), record.lessonId(),   record.tries(),
            record.isSynced(),   record.startedAt(),       record.completedAt()};
}

// An index outside the chapters gives null, for example 3 or -1 in a course of 3 chapters, and the
// per-index callers then answer 0 or an empty list.
std::shared_ptr<LMRChapter> chapterAt(const LMRTutorial& tutorial, qsizetype index) {
    const auto& chapters = tutorial.chapters();
    return index >= 0 && index < chapters.size() ? chapters[index] : nullptr;
}

// Lessons without an identifier are skipped, so they never count as solved.
QList<qint64> identifiersOf(const QList<std::shared_ptr<LMRLesson>>& lessons) {
    QList<qint64> identifiers;
    for (const auto& lesson : lessons) {
        if (lesson->lessonId())
            identifiers.append(*lesson->lessonId());
    }
    return identifiers;
}

std::optional<qint64> tutorialIdOf(const LMRChapter& chapter) {
    const auto tutorial = chapter.tutorial();
    return tutorial ? tutorial->tutorialId() : std::nullopt;
}

// A chapter with no course, or whose course has no identifier, counts 0 without asking the
// database.
qsizetype numberOfSolved(const LMRChapter& chapter,
                         const QList<std::shared_ptr<LMRLesson>>& lessons) {
    const auto tutorialId = tutorialIdOf(chapter);
    return tutorialId ? database().numberOfSolvedProgresses(*tutorialId, identifiersOf(lessons))
                      : 0;
}

// Takes the record by value and overwrites whatever learner it named with the one signed in now.
LessonProgress ofSignedInLearner(LessonProgress record) {
    record.setUserId(User::shared()->identifier());
    return record;
}

} // namespace

ProgressService::ProgressService() {
    LMRProgress::migratePlistIfNeeded();
}

ProgressService& ProgressService::shared() {
    return APIManager::shared().service<ProgressService>(APIManager::ServiceSlot::progress);
}

// Other learners' unsynced records are removed before the sync, so the sync cannot send them under
// this learner's account. The sync runs even without a token; only the restore needs one.
void ProgressService::userLoggedIn() {
    database().removeUnsyncedProgressOfOthers(User::shared()->identifier());
    syncProgress();
    if (AccessToken::shared().tokenString())
        restoreProgress();
}

void ProgressService::userLoggedOut(LogoutReason reason) {
    switch (reason) {
    case LogoutReason::learnerConfirmed:
        removeAllProgress();
        break;
    case LogoutReason::signInLost:
        // Each unsynced record keeps its learner; a restore brings the synced ones back.
        database().removeSyncedProgress();
        break;
    }
}

void ProgressService::removeAllProgress() {
    database().removeAllProgress();
}

// Without a known old path, or when no file is there, the flag is left off, so the next launch
// looks again.
void ProgressService::migrateRealmFile() {
    const auto oldFile = LMRProgress::oldRealmFilePath();
    if (!oldFile)
        return;
    if (!QFileInfo::exists(*oldFile)) {
        CrashLog(u"%@", {QStringLiteral("There isn't any file to rename")});
        return;
    }
    // The older file is in the other platform's database format. Moved onto our store it would
    // be set aside as unreadable and the store would start empty, so it stays where it is; the
    // flag makes this a one-time look.
    CrashLog(u"%@", {QStringLiteral("The older progress database file cannot be read here and "
                                    "was left where it is")});
    // Set only when the old file exists.
    UserDefaults::standard().setProgressMigrated(true);
}

void ProgressService::addProgress(const LessonProgress& progress) {
    database().addProgress(ofSignedInLearner(progress));
}

// Every record is restamped first, so the database receives the whole batch in one call.
void ProgressService::addProgresses(const QList<LessonProgress>& progresses) {
    QList<LessonProgress> owned;
    for (const LessonProgress& progress : progresses)
        owned.append(ofSignedInLearner(progress));
    database().addProgresses(owned);
}

qsizetype ProgressService::numberOfSolvedLessons() const {
    return database().numberOfSolvedProgresses();
}

QList<LessonProgress>
ProgressService::lessonProgressForTutorial(const LMRTutorial& tutorial) const {
    const auto tutorialId = tutorial.tutorialId();
    // A course without an identifier has no records to look up, so the answer is empty.
    return tutorialId ? database().solvedProgresses(*tutorialId) : QList<LessonProgress>();
}

qsizetype ProgressService::numberOfLessonProgressForTutorial(const LMRTutorial& tutorial) const {
    const auto tutorialId = tutorial.tutorialId();
    return tutorialId ? database().numberOfSolvedProgresses(*tutorialId) : 0;
}

QList<LessonProgress> ProgressService::lessonProgressFor(const LMRChapter& chapter) const {
    const auto tutorialId = tutorialIdOf(chapter);
    return tutorialId ? database().solvedProgresses(*tutorialId, identifiersOf(chapter.lessons()))
                      : QList<LessonProgress>();
}

qsizetype ProgressService::numberOfLessonProgressFor(const LMRChapter& chapter) const {
    return numberOfSolved(chapter, chapter.lessons());
}

qsizetype ProgressService::challengeScoreFor(const LMRChapter& chapter) const {
    return numberOfSolved(chapter, chapter.challenges());
}

// The sum of the two separate counts; for example, 3 solved lessons and 1 solved challenge give 4.
qsizetype ProgressService::solvedLessonsAndChallengesFor(const LMRChapter& chapter) const {
    return numberOfLessonProgressFor(chapter) + challengeScoreFor(chapter);
}

QList<LessonProgress> ProgressService::lessonProgressForTutorial(const LMRTutorial& tutorial,
                                                                 qsizetype chapterIndex) const {
    const auto chapter = chapterAt(tutorial, chapterIndex);
    return chapter ? lessonProgressFor(*chapter) : QList<LessonProgress>();
}

qsizetype ProgressService::numberOfLessonProgressForTutorial(const LMRTutorial& tutorial,
                                                             qsizetype chapterIndex) const {
    const auto chapter = chapterAt(tutorial, chapterIndex);
    return chapter ? numberOfLessonProgressFor(*chapter) : 0;
}

qsizetype ProgressService::challengeScoreForTutorial(const LMRTutorial& tutorial,
                                                     qsizetype chapterIndex) const {
    const auto chapter = chapterAt(tutorial, chapterIndex);
    return chapter ? challengeScoreFor(*chapter) : 0;
}

qsizetype ProgressService::solvedLessonsAndChallengesWithTutorial(const LMRTutorial& tutorial,
                                                                  qsizetype chapterIndex) const {
    const auto chapter = chapterAt(tutorial, chapterIndex);
    return chapter ? solvedLessonsAndChallengesFor(*chapter) : 0;
}

// The std::map sends the groups in ascending course order. For example, unsynced rows 5 (course
// 2), 6 (course 1) and 7 (course 2), with row 7 still in flight, give two requests: course 1 with
// [6], then course 2 with [5].
void ProgressService::syncProgress() {
    std::map<qint64, QList<LessonProgress>> byTutorial;
    for (const LessonProgress& record : LessonProgress::unsyncedProgresses()) {
        if (!m_recordsInFlight.contains(*record.rowId()))
            byTutorial[record.tutorialId()].append(record);
    }
    for (const auto& [tutorialId, records] : byTutorial)
        sendProgressForTutorial(tutorialId, records);
}

// The rows are marked in flight before the request starts, so a sync started while it is open
// leaves them out.
void ProgressService::sendProgressForTutorial(qint64 tutorialId,
                                              const QList<LessonProgress>& records) {
    QJsonArray entries;
    for (const LessonProgress& record : records) {
        entries.append(record.dictionaryRepresentation());
        m_recordsInFlight.insert(*record.rowId());
    }
    // The callbacks may run after the service is gone. The QPointer becomes null then, and the
    // result is dropped.
    const QPointer<ProgressService> self(this);
    TutorialService::shared().sendProgress(
        QJsonObject{{QStringLiteral("progress"), entries}}, tutorialId,
        [self, tutorialId, records] {
            if (self)
                self->progressWasSent(tutorialId, records);
        },
        [self, tutorialId, records](const HttpError&) {
            logForTutorial(QStringLiteral("Failed to send progress for tutorial "), tutorialId);
            // On failure the rows are only released: they stay unsynced, and the next sync sends
            // them again.
            if (self)
                self->releaseRecordsInFlight(records);
        });
}

// The rows are released before flagging, so a waiting loop ends even when flagging fails.
void ProgressService::progressWasSent(qint64 tutorialId, const QList<LessonProgress>& records) {
    releaseRecordsInFlight(records);
    // By row id: records that a logout deleted meanwhile are passed over.
    if (!database().flagSynced(records))
        logForTutorial(QStringLiteral("Progress for tutorial "), tutorialId,
                       QStringLiteral(" could not be flagged synced in Realm"));
}

// The wait loop is quit only once the last open row has been released, not after each answer.
void ProgressService::releaseRecordsInFlight(const QList<LessonProgress>& records) {
    for (const LessonProgress& record : records)
        m_recordsInFlight.remove(*record.rowId());
    if (m_recordsInFlight.isEmpty() && m_syncWait)
        m_syncWait->quit();
}

// The loop is local. When this returns, m_syncWait, a QPointer, becomes null, so later releases
// find no loop to quit. The timer is tied to the loop, so it cannot fire after the loop is gone.
// For example, with limit 2000 ms and no answer, this returns false after about two seconds.
bool ProgressService::waitForSyncInFlight(std::chrono::milliseconds limit) {
    if (m_recordsInFlight.isEmpty())
        return true;
    CrashLog(u"Waiting up to %lld ms for %lld progress records on their way",
             {qint64(limit.count()), qint64(m_recordsInFlight.size())});
    QEventLoop loop;
    m_syncWait = &loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    // Only input events are held back. Network replies and timers still run, and they are what
    // empty the set.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Answered is not sent: a refused record stays unsynced too, and its failure is logged.
    const bool answered = m_recordsInFlight.isEmpty();
    CrashLog(u"%@", {answered ? QStringLiteral("The progress on its way was answered")
                              : QStringLiteral("The progress on its way was not answered in time: "
                                               "it stays unsynced for the next start")});
    return answered;
}

void ProgressService::restoreProgress() {
    // Only the courses TutorialService calls favourites are restored; progress of other courses
    // stays as stored.
    for (const auto& tutorial : TutorialService::shared().favoriteTutorials())
        restoreProgressForTutorial(tutorial);
}

void ProgressService::restoreProgressForTutorial(const std::shared_ptr<LMRTutorial>& tutorial) {
    // A null or unidentified course is passed over without a log line.
    if (!tutorial || !tutorial->tutorialId())
        return;
    const qint64 tutorialId = *tutorial->tutorialId();
    const QPointer<ProgressService> self(this);
    TutorialService::shared().fetchTutorialProgressFor(
        *tutorial,
        [self, tutorial](const QList<LessonProgress>& fetched) {
            if (self)
                self->storeFetchedProgress(tutorial, fetched);
        },
        [tutorialId](const HttpError&) {
            // Only the identifier is captured here, since this callback does not need the course
            // itself.
            logForTutorial(QStringLiteral("Failed to restore progress for tutorial "), tutorialId);
        });
}

void ProgressService::storeFetchedProgress(const std::shared_ptr<LMRTutorial>& tutorial,
                                           const QList<LessonProgress>& fetched) {
    // Safe to dereference: restoreProgressForTutorial only fetches for a course with an
    // identifier.
    const qint64 tutorialId = *tutorial->tutorialId();
    logForTutorial(QStringLiteral("Successfully restored progress for tutorial "), tutorialId);
    QList<LessonProgress> replaced;
    // An empty answer replaces nothing; the write still commits and the notification is still
    // posted.
    if (!fetched.isEmpty()) {
        std::set<RecordKey> fetchedKeys;
        for (const LessonProgress& record : fetched)
            fetchedKeys.insert(keyOf(record));
        // Every synced record is scanned. The key holds the course identifier, so only this
        // course's records can match.
        for (const LessonProgress& record : database().syncedProgresses()) {
            if (fetchedKeys.contains(keyOf(record)))
                replaced.append(record);
        }
    }
    // The removal and the addition are committed together, so a commit that fails does not leave
    // the old records removed without the new ones.
    ProgressDatabase::Write write = database().beginWrite();
    write.remove(replaced);
    write.add(fetched);
    if (!write.commit())
        logForTutorial(QStringLiteral("Progress for tutorial "), tutorialId,
                       QStringLiteral(" was fetched but there was a problem trying to commit it "
                                      "to Realm"));
    // Posted even when the commit failed, with the course as the object.
    NotificationCenter::defaultCenter().post(NotificationsConstants::tutorialProgress(), tutorial);
}

} // namespace quillo
