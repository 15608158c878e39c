#include "BenchSupport.h"

#include "core/app/ApplicationServices.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>

namespace quillo::bench {

namespace {
// Keeps each benchmark's real time per iteration, in nanoseconds: the median of its repetitions
// when it has some (a start-up now and then slowed by the machine does not move it), else its
// mean, else the time of its one run.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const int rank = run.run_type == Run::RT_Iteration ? 1
                             : run.aggregate_name == "mean"    ? 2
                             : run.aggregate_name == "median"  ? 3
                                                               : 0;
            if (rank == 0)
                continue;
            const double ns = run.GetAdjustedRealTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const std::string& name : {run.benchmark_name(), run.run_name.function_name}) {
                Time& kept = times[name];
                if (rank >= kept.rank) {
                    kept = {ns, rank, {}};
                    for (const auto& [counter, value] : run.counters)
                        kept.counters[counter] = value.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    struct Time {
        double ns = 0;
        int rank = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Time> times;
};
} // namespace

void useOffscreenUnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios) {
    // A benchmark of widgets makes its QApplication first; the others get a core application.
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
    // What the benchmarks ask for is built as the tests build it, and ends before the application.
    ApplicationServices services;
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios) {
        const auto measured = reporter.times.find(ratio.measured);
        if (measured == reporter.times.end())
            continue;
        double value = 0;
        if (!ratio.counter.empty()) {
            const auto counter = measured->second.counters.find(ratio.counter);
            if (counter == measured->second.counters.end())
                continue;
            value = counter->second;
        } else {
            double base = ratio.budgetNs;
            if (!ratio.baseline.empty()) {
                const auto b = reporter.times.find(ratio.baseline);
                if (b == reporter.times.end())
                    continue;
                base = b->second.ns;
            }
            value = measured->second.ns / base;
        }
        std::printf("ratio %s: %.3f (limit %.3f)%s\n", ratio.label.c_str(), value, ratio.limit,
                    value <= ratio.limit ? "" : "  OVER");
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace quillo::bench
