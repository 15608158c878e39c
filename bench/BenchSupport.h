#pragma once

#include <string>
#include <vector>

namespace quillo::bench {

// A ratio printed after the run: the time of one benchmark over the time of another (a baseline
// measured in the same run), or over a fixed budget in nanoseconds when `baseline` is empty; or,
// when `counter` is named, that counter of the measured benchmark, a ratio it measured itself.
struct Ratio {
    std::string label;
    std::string measured;
    std::string baseline;
    double budgetNs = 0;
    double limit = 1.0;
    std::string counter{};
};

// Widget benchmarks run offscreen unless a platform is chosen; call before the QApplication.
void useOffscreenUnlessChosen();

// Runs the registered benchmarks inside a Qt application and prints every ratio as
// "ratio <label>: <value> (limit <limit>)".
int runBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace quillo::bench
