#include "BenchSupport.h"

#include "gui/screens/LMROnboardingViewController.h"

#include "core/platform/AppPaths.h"
#include "core/style/DeviceProfile.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace quillo;

namespace {

constexpr double kKeyframesBudgetNs = 0.5e6;
constexpr double kDragFrameBudgetNs = 8e6;

// The onboarding as a signed-out learner sees it on a phone, in a data folder of its own.
class Onboarding {
public:
    Onboarding() {
        AppPaths::setRoot(m_root.path());
        DeviceProfile::setCurrent(DeviceProfile::phone());
        m_screen = std::make_unique<LMROnboardingViewController>();
        m_screen->resize(DeviceProfile::current().screenSize.toSize());
        m_screen->loadViewIfNeeded();
    }
    ~Onboarding() {
        m_screen.reset();
        AppPaths::setRoot(QString());
    }
    Onboarding(const Onboarding&) = delete;
    Onboarding& operator=(const Onboarding&) = delete;

    LMROnboardingViewController& screen() { return *m_screen; }

private:
    QTemporaryDir m_root;
    std::unique_ptr<LMROnboardingViewController> m_screen;
};

} // namespace

// Every track of the introduction set for one scroll position, as on each step of a drag.
static void BM_OnboardingKeyframes(benchmark::State& state) {
    Onboarding onboarding;
    LMROnboardingViewController& screen = onboarding.screen();
    double time = 0;
    for (auto _ : state) {
        time = time >= 2.9 ? 0 : time + 0.07;
        screen.animator().applyConstraints(time);
        screen.animator().applyViews(time, screen.pageWidth());
    }
}
BENCHMARK(BM_OnboardingKeyframes)->Unit(benchmark::kMicrosecond);

// One frame of a drag across the introduction: the surface moves, then the screen is painted.
static void BM_OnboardingDragFrame(benchmark::State& state) {
    Onboarding onboarding;
    LMROnboardingViewController& screen = onboarding.screen();
    QImage picture(screen.size(), QImage::Format_ARGB32_Premultiplied);
    double time = 0;
    for (auto _ : state) {
        time = time >= 2.9 ? 0 : time + 0.07;
        screen.setContentOffset(time * screen.pageWidth(), false);
        screen.render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_OnboardingDragFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The screen is made of widgets: the application must be a QApplication, made first.
    quillo::bench::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    return quillo::bench::runBenchmarks(
        argc, argv,
        {{"onboarding keyframes for one position / 0.5 ms", "BM_OnboardingKeyframes", "",
          kKeyframesBudgetNs, 1.0},
         {"onboarding drag frame / 8 ms", "BM_OnboardingDragFrame", "", kDragFrameBudgetNs, 1.0}});
}
