#include "BenchSupport.h"
#include "StandInBench.h"

#include "core/backend/AccessToken.h"
#include "core/catalogue/ProgressService.h"
#include "core/platform/Clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <benchmark/benchmark.h>

using namespace quillo;

namespace {

constexpr int kRecords = 5000;
constexpr qint64 kCourse = 127;

// A learner on the stand-in with 5,000 unsynced records of one course, each of its own lesson.
class UnsyncedCourse {
public:
    UnsyncedCourse() {
        // Time is injected, as in the tests: a clock standing still in the device's zone, in
        // which the date texts of the request are made.
        Clock::setCurrent(
            std::make_shared<FixedClock>(SystemClock().now(), QTimeZone::systemTimeZone()));
        const Instant start{std::chrono::seconds(1700000000)};
        for (int i = 0; i < kRecords; ++i) {
            LessonProgress record;
            record.setTutorialId(kCourse);
            record.setTutorialVersion(4);
            record.setLessonId(i + 1);
            record.setTries(i % 5);
            record.setStartedAt(start + std::chrono::seconds(i * 90));
            record.setCompletedAt(start + std::chrono::seconds(i * 90 + 61));
            m_records.append(record);
        }
        m_lastFlagged = m_records.constLast();
        m_lastFlagged.setIsSynced(true);
    }

    ~UnsyncedCourse() { Clock::setCurrent(nullptr); }

    bool ready() const { return m_env.ready(); }

    void signIn() {
        const QString email = QStringLiteral("ada@example.com");
        m_sub = m_env.server().createAccount(email, QStringLiteral("secret-password"));
        AccessToken::shared().setRefreshTokenString(m_env.server().issueTokens(m_sub).refreshToken);
        AccessToken::shared().setTokenString(m_env.server().issueIdentityToken(
            m_sub, email, QDateTime::currentSecsSinceEpoch() + 3600));
    }

    // The store holding only the unsynced records.
    void prepare() {
        ProgressService& service = ProgressService::shared();
        service.removeAllProgress();
        service.addProgresses(m_records);
    }

    // From now on the stand-in answers the course's progress at once, without reading or
    // keeping the records, so that what is timed is the client's work and the loopback transfer.
    void answerAtOnce() {
        m_env.server().addFault({QStringLiteral("POST"),
                                 QStringLiteral("/api/v1/tutorials/%1/progress").arg(kCourse), 200,
                                 QByteArrayLiteral("{}")});
    }

    // Syncs and runs the event loop until the flags are committed (in one transaction, so the
    // last record's flag stands for all). The store is asked only once the backend has the
    // request, so that the polling costs next to nothing. False after 10 seconds.
    bool sync() {
        const qsizetype requestsBefore = m_env.server().requests().size();
        ProgressService::shared().syncProgress();
        QDeadlineTimer deadline(10000);
        while (m_env.server().requests().size() == requestsBefore || !m_lastFlagged.isInRealm()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return true;
    }

    // The backend took every record once and none is left unsynced.
    bool verify() const {
        return m_env.server().progress(m_sub, kCourse).size() == kRecords &&
               LessonProgress::unsyncedProgresses().isEmpty();
    }

private:
    bench::StandInBench m_env;
    QString m_sub;
    QList<LessonProgress> m_records;
    LessonProgress m_lastFlagged;
};

void BM_Sync5000(benchmark::State& state) {
    UnsyncedCourse course;
    if (!course.ready()) {
        state.SkipWithError("the stand-in server could not listen");
        return;
    }
    // One real round trip first: the stand-in checks and keeps what it is sent.
    course.signIn();
    course.prepare();
    if (!course.sync() || !course.verify()) {
        state.SkipWithError("the records were not all sent and flagged");
        return;
    }
    course.answerAtOnce();
    for (auto _ : state) {
        state.PauseTiming();
        course.prepare();
        state.ResumeTiming();
        if (!course.sync()) {
            state.SkipWithError("the flags were not committed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
// A few rounds even in a brief run: the first one also warms the store and the connection.
BENCHMARK(BM_Sync5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    return quillo::bench::runBenchmarks(
        argc, argv, {{"sync 5,000 records / 100 ms", "BM_Sync5000", "", 1e8, 1.0}});
}
