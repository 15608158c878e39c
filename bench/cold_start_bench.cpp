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
#include <vector>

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

void measureStart(benchmark::State& state, const QString& program) {
    // One home per program for all its starts, its profile made by a first, unmeasured start.
    static std::map<QString, std::unique_ptr<QTemporaryDir>> homes;
    std::unique_ptr<QTemporaryDir>& home = homes[program];
    if (!home) {
        home = std::make_unique<QTemporaryDir>();
        if (startToFirstFrame(program, *home) < 0) {
            state.SkipWithError("the program reported no first frame");
            return;
        }
    }
    for (auto _ : state) {
        const double ns = startToFirstFrame(program, *home);
        if (ns < 0) {
            state.SkipWithError("the program reported no first frame");
            return;
        }
        state.SetIterationTime(ns / 1e9);
    }
}

void BM_ApplicationStart(benchmark::State& state) {
    measureStart(state, QStringLiteral(QUILLO_APPLICATION));
}
void BM_BareWindowStart(benchmark::State& state) {
    measureStart(state, QStringLiteral(QUILLO_BARE_WINDOW));
}

// One start per repetition, the starts of both programs interleaved at random (see main), and
// the medians compared: side by side, so that the machine's load weighs on both alike. A burst of
// load lasts seconds on a shared machine: enough starts keep it from moving either median.
constexpr int kStarts = 31;
BENCHMARK(BM_BareWindowStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kStarts)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ApplicationStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kStarts)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(interleave);
    int count = int(arguments.size());
    return quillo::bench::runBenchmarks(
        count, arguments.data(),
        {{"start to first frame / 300 ms", "BM_ApplicationStart", "", 3e8, 1.0},
         {"start to first frame / bare Qt window", "BM_ApplicationStart", "BM_BareWindowStart", 0,
          1.5}});
}
