#pragma once

#include "core/backend/APIBaseService.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LessonProgress.h"
#include "core/content/ProgressDatabase.h"

#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QSet>

#include <chrono>
#include <memory>

namespace quillo {

class LMRChapter;
class LMRTutorial;

// The one store of progress records: stores every finished lesson, counts solved lessons and
// challenges per course and chapter, sends unsynced records to the backend, restores the
// server's records, and follows login ("userLoggedIn": sync, then restore with a token) and
// logout ("userLoggedOut", by its reason). Outcomes of sync and restore are log lines and, for a
// restore, "tutorialProgressWasFetched" with the course.
//
// Each record keeps the learner signed in when it was stored, so that what a logout nobody asked
// for kept reaches that learner's account and no other.
class ProgressService final : public APIBaseService {
    Q_OBJECT
public:
    // Imports the older progress archive once, then follows login and logout.
    ProgressService();

    static ProgressService& shared();

    // The record class's schema as the older store numbered it; the file's own schema version is
    // ProgressDatabase::schemaVersion.
    static constexpr int realmSchemaVersion = 1;

    // Removes the unsynced records of any other learner than the one signing in (those of no
    // known learner stay and go with this one), then syncs, then restores with a token.
    void userLoggedIn();
    // The learner's confirmed logout deletes every record; one nobody asked for deletes the
    // synced records only and keeps the unsynced ones for the learner's next sign-in.
    void userLoggedOut(LogoutReason reason);
    void removeAllProgress();
    // Looks for the older per-user database file. Its format is not one this store reads, so it
    // is never moved onto the store: a file found is logged and sets "progress_migrated"; without
    // one the flag stays off and the next launch looks again.
    void migrateRealmFile();

    // Each in one write transaction; a failed commit stores nothing. The records are stored as
    // the signed-in learner's.
    void addProgress(const LessonProgress& progress);
    void addProgresses(const QList<LessonProgress>& progresses);

    // Solved counts keep one record per course and lesson; lessons and challenges alike unless
    // said otherwise. A chapter index outside the course's chapters gives 0 or nothing.
    qsizetype numberOfSolvedLessons() const;
    QList<LessonProgress> lessonProgressForTutorial(const LMRTutorial& tutorial) const;
    qsizetype numberOfLessonProgressForTutorial(const LMRTutorial& tutorial) const;
    // The solved records of the chapter's lessons (not its challenges).
    QList<LessonProgress> lessonProgressFor(const LMRChapter& chapter) const;
    qsizetype numberOfLessonProgressFor(const LMRChapter& chapter) const;
    // The number of the chapter's challenges that are solved.
    qsizetype challengeScoreFor(const LMRChapter& chapter) const;
    qsizetype solvedLessonsAndChallengesFor(const LMRChapter& chapter) const;
    QList<LessonProgress> lessonProgressForTutorial(const LMRTutorial& tutorial,
                                                    qsizetype chapterIndex) const;
    qsizetype numberOfLessonProgressForTutorial(const LMRTutorial& tutorial,
                                                qsizetype chapterIndex) const;
    qsizetype challengeScoreForTutorial(const LMRTutorial& tutorial, qsizetype chapterIndex) const;
    qsizetype solvedLessonsAndChallengesWithTutorial(const LMRTutorial& tutorial,
                                                     qsizetype chapterIndex) const;

    // Sends every unsynced record, one request per course, and flags the records the backend
    // took. Records that an earlier sync is still sending are left to it.
    void syncProgress();
    // Runs the event loop (without user input) until no sync request is on its way any more, or
    // for `limit` at the most; returns at once when none is. True when none is left. A wait is
    // logged, and how it ended.
    bool waitForSyncInFlight(std::chrono::milliseconds limit);
    // Restores each of the course service's favourite courses.
    void restoreProgress();
    // Fetches the course's records and stores them in place of the synced records equal to them.
    void restoreProgressForTutorial(const std::shared_ptr<LMRTutorial>& tutorial);

private:
    void sendProgressForTutorial(qint64 tutorialId, const QList<LessonProgress>& records);
    void progressWasSent(qint64 tutorialId, const QList<LessonProgress>& records);
    void releaseRecordsInFlight(const QList<LessonProgress>& records);
    void storeFetchedProgress(const std::shared_ptr<LMRTutorial>& tutorial,
                              const QList<LessonProgress>& fetched);

    // Row ids of the records whose sync request is on its way.
    QSet<qint64> m_recordsInFlight;
    // The loop of waitForSyncInFlight while it runs.
    QPointer<QEventLoop> m_syncWait;
};

} // namespace quillo
