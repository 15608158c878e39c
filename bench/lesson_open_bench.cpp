/*
 * Times opening the largest lesson of course 127 that has no web-view module. Each iteration
 * builds a fresh lesson screen, sizes and loads it at the phone's screen size, renders it into an
 * image and then deletes it. The lesson is found once, before timing, by its file size in the
 * bundle. The data folder, clock and device profile are fixed first, and the folder and clock are
 * reset afterwards. The median of five repetitions is printed against a 30 ms budget.
 */
#include "BenchSupport.h"

#include "gui/player/LessonViewController.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRLessonParser.h"
#include "core/content/LMRModuleWebView.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"
#include "core/style/DeviceProfile.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// This is 30 ms in nanoseconds; the printed ratio is the median time over it, so 24 ms prints
// 0.800.
constexpr double kBudgetNs = 30e6;

bool hasWebView(const LMRLesson& lesson) {
    const LMRModules modules = LMRLessonParser::modulesForLesson(lesson);
    return std::any_of(modules.begin(), modules.end(), [](const auto& module) {
        return dynamic_cast<const LMRModuleWebView*>(module.get()) != nullptr;
    });
}

// The lesson of course 127 with the largest file among those without a web page.
std::shared_ptr<LMRLesson> largestLessonWithoutWebView() {
    std::shared_ptr<LMRLesson> largest;
    // Starting below zero lets a lesson whose file size reads as 0 still be chosen.
    qint64 largestSize = -1;
    for (const auto& course : LMRUniversity::sharedUniversity().allTutorials()) {
        if (course->tutorialId() != 127)
            continue;
        for (const auto& chapter : course->chapters()) {
            for (const auto& lesson : chapter->lessonsAndChallenges()) {
                const qint64 size =
                    QFileInfo(u":/tutorials/127/lessons/%1.html"_s.arg(lesson->lessonFileName()))
                        .size();
                // The size test comes first, so a lesson is parsed only when it would beat the
                // current largest; on equal sizes, the first one found stays.
                if (size > largestSize && !hasWebView(*lesson)) {
                    largest = lesson;
                    largestSize = size;
                }
            }
        }
    }
    // This is null when course 127 has no lesson without a web view.
    return largest;
}

} // namespace

// Opening a lesson as the learner sees it: the screen parses the lesson, assembles and lays out
// its module views, and paints its first picture, here into an image of the phone's size.
static void BM_OpenLargestLesson(benchmark::State& state) {
    QTemporaryDir root;
    AppPaths::setRoot(root.path());
    Clock::setCurrent(std::make_shared<FixedClock>(Instant{std::chrono::seconds(1700000000)}));
    DeviceProfile::setCurrent(DeviceProfile::phone());
    const std::shared_ptr<LMRLesson> lesson = largestLessonWithoutWebView();
    if (!lesson) {
        state.SkipWithError("no lesson without a web page in course 127");
        return;
    }
    state.SetLabel(lesson->lessonFileName().toStdString());
    QImage picture(DeviceProfile::current().screenSize.toSize(),
                   QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto* screen = new LessonViewController(lesson);
        screen->resize(picture.size());
        screen->loadViewIfNeeded();
        screen->render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
        // Deleting inside the loop puts the screen's teardown into the timed work as well.
        delete screen;
    }
    Clock::setCurrent(nullptr);
    AppPaths::setRoot(QString());
}
BENCHMARK(BM_OpenLargestLesson)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
    // The screen is made of widgets: the application must be a QApplication, made first.
    quillo::bench::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    return quillo::bench::runBenchmarks(argc, argv,
                                        {{"open the largest lesson of course 127 / 30 ms",
                                          "BM_OpenLargestLesson", "", kBudgetNs, 1.0}});
}
