#include "BenchSupport.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>

namespace quillo::bench {

namespace {
// Keeps each benchmark's mean real time per iteration, in nanoseconds.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean") {
                const double ns = run.GetAdjustedRealTime() *
                                  benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                  benchmark::GetTimeUnitMultiplier(run.time_unit);
                times[run.benchmark_name()] = ns;
                times[run.run_name.function_name] = ns;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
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
    benchmark::Initialize(&argc, argv);
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios) {
        const auto measured = reporter.times.find(ratio.measured);
        if (measured == reporter.times.end())
            continue;
        double base = ratio.budgetNs;
        if (!ratio.baseline.empty()) {
            const auto b = reporter.times.find(ratio.baseline);
            if (b == reporter.times.end())
                continue;
            base = b->second;
        }
        const double value = measured->second / base;
        std::printf("ratio %s: %.3f (limit %.3f)%s\n", ratio.label.c_str(), value, ratio.limit,
                    value <= ratio.limit ? "" : "  OVER");
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace quillo::bench
