/*
 * Times the progress database's queries and a single insert against one store filled once with
 * seeded records. store() builds that store on first use, and all four benchmarks then share it,
 * so the records BM_AddOneRecord writes land in the same database the other benchmarks read. main
 * hands each benchmark to the shared bench runner with its budget in nanoseconds.
 */
#include "BenchSupport.h"

#include "core/content/LessonProgress.h"
#include "core/content/ProgressDatabase.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

using namespace quillo;

namespace {

constexpr int kRecords = 10000;
// Course ids fall in 0..7 and lesson ids in 0..399, so each course gets about 1,250 of the 10,000
// records and most lessons appear several times.
constexpr qint64 kCourses = 8;
constexpr qint64 kLessonsPerCourse = 400;
constexpr qint64 kChapters = 6;
// Course 3 is one of the eight filled courses, so the chapter queries find records.
constexpr qint64 kBenchCourse = 3;

// 10,000 records over several courses: repeated attempts of the same lessons, failed challenges
// (tries 0) and a mix of synced and unsynced records, in a seeded order.
struct Store {
    QTemporaryDir folder;
    // Members are built in declaration order, so the temporary folder exists before the database
    // file is opened inside it.
    ProgressDatabase db{folder.path() + QStringLiteral("/progress.sqlite")};
    QList<QList<qint64>> chapterLessons;

    Store() {
        // The fixed seed gives the same records on every run, which keeps timings comparable
        // between runs.
        std::mt19937 random(7);
        QList<LessonProgress> records;
        const Instant start{std::chrono::seconds(1700000000)};
        for (int i = 0; i < kRecords; ++i) {
            LessonProgress p;
            p.setTutorialId(qint64(random() % kCourses));
            p.setTutorialVersion(2);
            p.setLessonId(qint64(random() % kLessonsPerCourse));
            // Records start one minute apart, and each is completed 45 seconds after it starts.
            p.setStartedAt(start + std::chrono::seconds(i * 60));
            p.setCompletedAt(start + std::chrono::seconds(i * 60 + 45));
            p.setTries(qint64(random() % 4));
            // Roughly two records in three are synced, since only a remainder of 0 out of 3 leaves
            // the flag false.
            p.setIsSynced(random() % 3 != 0);
            records.append(p);
        }
        // Aborting stops the benchmarks from timing a store that is empty or only partly filled.
        if (!db.addProgresses(records))
            std::abort();
        // Integer division gives 400 / 6 = 66, so the chapters cover lessons 0..395 and lessons
        // 396..399 belong to no chapter.
        const qint64 perChapter = kLessonsPerCourse / kChapters;
        for (qint64 chapter = 0; chapter < kChapters; ++chapter) {
            QList<qint64> ids;
            for (qint64 lesson = chapter * perChapter; lesson < (chapter + 1) * perChapter;
                 ++lesson)
                ids.append(lesson);
            chapterLessons.append(ids);
        }
    }
};

Store& store() {
    // The function-local static is built on the first call and lives until the process exits, and
    // the temporary folder is removed at that point.
    static Store instance;
    return instance;
}

void BM_SolvedProgresses(benchmark::State& state) {
    ProgressDatabase& db = store().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.solvedProgresses());
}
BENCHMARK(BM_SolvedProgresses)->Unit(benchmark::kMicrosecond);

// What the chapter list asks for one course: the solved count of every chapter.
void BM_ChapterCounts(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QList<qint64>& lessons : s.chapterLessons)
            total += s.db.numberOfSolvedProgresses(kBenchCourse, lessons);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ChapterCounts)->Unit(benchmark::kMicrosecond);

// The same per chapter, reading the records rather than counting them.
void BM_ChapterRecords(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        for (const QList<qint64>& lessons : s.chapterLessons)
            benchmark::DoNotOptimize(s.db.solvedProgresses(kBenchCourse, lessons));
    }
}
BENCHMARK(BM_ChapterRecords)->Unit(benchmark::kMicrosecond);

void BM_AddOneRecord(benchmark::State& state) {
    ProgressDatabase& db = store().db;
    LessonProgress p;
    p.setTutorialId(kBenchCourse);
    p.setLessonId(1);
    p.setTries(1);
    p.setStartedAt(Instant{std::chrono::seconds(1700000000)});
    p.setCompletedAt(Instant{std::chrono::seconds(1700000030)});
    for (auto _ : state) {
        // The same record, course 3 lesson 1, is written on every iteration.
        if (!db.addProgress(p))
            state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_AddOneRecord)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Budgets are in nanoseconds: 2e6 is 2 ms and 1e6 is 1 ms, matching the labels.
    return quillo::bench::runBenchmarks(
        argc, argv,
        {{"solvedProgresses, 10k records / 2 ms", "BM_SolvedProgresses", "", 2e6, 1.0},
         {"per-chapter counts of one course (6 chapters) / 2 ms", "BM_ChapterCounts", "", 2e6, 1.0},
         {"per-chapter solved records of one course (6 chapters) / 2 ms", "BM_ChapterRecords", "",
          2e6, 1.0},
         {"add one record and commit / 1 ms", "BM_AddOneRecord", "", 1e6, 1.0}});
}
