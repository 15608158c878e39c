/*
 * Times building the whole catalogue, every course file included, and prints the time per load
 * against a 5 ms budget.
 */
#include "BenchSupport.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/AppPaths.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quillo;

// The whole catalogue, with every course file, as launch builds it.
static void BM_CatalogueLoad(benchmark::State& state) {
    QTemporaryDir root;
    // An empty temporary data root keeps files from earlier runs out of the load; the root is set
    // back to empty at the end.
    AppPaths::setRoot(root.path());
    for (auto _ : state) {
        LMRUniversity university;
        benchmark::DoNotOptimize(university.allTutorials().size());
    }
    AppPaths::setRoot(QString());
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // A load of 4 ms prints 0.800, under the limit of 1.0.
    return quillo::bench::runBenchmarks(
        argc, argv, {{"catalogue load / 5 ms budget", "BM_CatalogueLoad", "", 5e6, 1.0}});
}
