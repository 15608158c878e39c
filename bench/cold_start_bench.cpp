// Cold start of the application to its first painted frame (the window with the chapter list),
// offscreen, beside a bare Qt window that paints one label, started the same way. Each start is a
// new process; the time runs from the spawn to the frame. The profile is made by one start before
// the measured ones, as a learner's machine has it after the first run.

#include "BenchSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <random>

namespace {

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Nanoseconds from the spawn of `program` to its first frame; -1 when it reports none.
double startToFirstFrame(const QString& program, const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUILLO_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 spawned = monotonicNs();
    process.start(program, {});
    if (!process.waitForFinished(30000))
        return -1;
    const QByteArray report = process.readAllStandardOutput();
    const qsizetype at = report.lastIndexOf("first frame ");
    if (at < 0)
        return -1;
    return double(report.mid(at + 12).trimmed().toLongLong() - spawned);
}

// One home per program for all its starts, its profile made by a first, unmeasured start; null
// when that start reported no frame.
const QTemporaryDir* homeOf(const QString& program) {
    static std::map<QString, std::unique_ptr<QTemporaryDir>> homes;
    std::unique_ptr<QTemporaryDir>& home = homes[program];
    if (!home) {
        home = std::make_unique<QTemporaryDir>();
        if (startToFirstFrame(program, *home) < 0)
            return nullptr;
    }
    return home.get();
}

// Each repetition starts both programs, one right after the other in a random order, and keeps
// the application's time over the bare window's. A burst of load on a shared machine lasts
// seconds and weighs on both starts of a pair alike, where it would move the median of one
// program's starts alone; the median of the pairs' ratios is the one compared.
void BM_StartBesideBareWindow(benchmark::State& state) {
    const QString application = QStringLiteral(QUILLO_APPLICATION);
    const QString bareWindow = QStringLiteral(QUILLO_BARE_WINDOW);
    const QTemporaryDir* applicationHome = homeOf(application);
    const QTemporaryDir* bareWindowHome = homeOf(bareWindow);
    if (!applicationHome || !bareWindowHome) {
        state.SkipWithError("a program reported no first frame");
        return;
    }
    static std::mt19937 order{std::random_device{}()};
    for (auto _ : state) {
        const bool applicationFirst = order() % 2 == 0;
        double applicationNs = -1;
        double bareWindowNs = -1;
        for (const bool startApplication : {applicationFirst, !applicationFirst}) {
            if (startApplication)
                applicationNs = startToFirstFrame(application, *applicationHome);
            else
                bareWindowNs = startToFirstFrame(bareWindow, *bareWindowHome);
        }
        if (applicationNs < 0 || bareWindowNs < 0) {
            state.SkipWithError("a program reported no first frame");
            return;
        }
        state.SetIterationTime(applicationNs / 1e9);
        state.counters["bare_window_ms"] = bareWindowNs / 1e6;
        state.counters["over_bare_window"] = applicationNs / bareWindowNs;
    }
}

// One pair of starts per repetition.
constexpr int kPairs = 31;
BENCHMARK(BM_StartBesideBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kPairs)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return quillo::bench::runBenchmarks(
        argc, argv,
        {{"start to first frame / 100 ms", "BM_StartBesideBareWindow", "", 1e8, 1.0},
         {"start to first frame / bare Qt window", "BM_StartBesideBareWindow", "", 0, 2.0,
          "over_bare_window"}});
}
