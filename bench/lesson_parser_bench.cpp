#include "BenchSupport.h"

#include "core/content/LMRLesson.h"
#include "core/content/LMRLessonParser.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

const QString lessonsFolder = u":/tutorials/127/lessons"_s;

// Every lesson file of the course as it is in the compiled-in bundle, by base name.
const QList<std::pair<QString, QByteArray>>& courseFiles() {
    static const QList<std::pair<QString, QByteArray>> files = [] {
        QList<std::pair<QString, QByteArray>> result;
        const QDir folder(lessonsFolder);
        for (const QString& name : folder.entryList({u"*.html"_s}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                result.append({QFileInfo(name).completeBaseName(), file.readAll()});
        }
        return result;
    }();
    return files;
}

} // namespace

// The parser on every lesson of the course, as the lesson screen calls it.
static void BM_ParseCourse(benchmark::State& state) {
    if (courseFiles().isEmpty()) {
        state.SkipWithError("no lesson files in the bundle");
        return;
    }
    // The timing line of every parse goes to a log in a folder of the run's own, stamped by a
    // clock that stands still as in the tests.
    QTemporaryDir root;
    AppPaths::setRoot(root.path());
    Clock::setCurrent(std::make_shared<FixedClock>(Instant{std::chrono::seconds(1700000000)}));
    const auto course = std::make_shared<LMRTutorial>(QJsonObject{{u"id"_s, 127}});
    QList<std::shared_ptr<LMRLesson>> lessons;
    for (const auto& file : courseFiles()) {
        lessons.append(std::make_shared<LMRLesson>(QJsonObject{}));
        lessons.last()->setTutorial(course);
        lessons.last()->setLessonFileName(file.first);
    }
    for (auto _ : state) {
        for (const auto& lesson : lessons)
            benchmark::DoNotOptimize(LMRLessonParser::modulesForLesson(*lesson));
    }
    Clock::setCurrent(nullptr);
    AppPaths::setRoot(QString());
}
BENCHMARK(BM_ParseCourse)->Unit(benchmark::kMicrosecond);

// libxml2's HTML parser alone on the same bytes: the floor of any parse.
static void BM_HtmlReadMemory(benchmark::State& state) {
    if (courseFiles().isEmpty()) {
        state.SkipWithError("no lesson files in the bundle");
        return;
    }
    for (auto _ : state) {
        for (const auto& file : courseFiles()) {
            htmlDocPtr document =
                htmlReadMemory(file.second.constData(), int(file.second.size()), nullptr, "UTF-8",
                               HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
            benchmark::DoNotOptimize(document);
            xmlFreeDoc(document);
        }
    }
}
BENCHMARK(BM_HtmlReadMemory)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return quillo::bench::runBenchmarks(argc, argv,
                                        {{"parse all lessons of course 127 / htmlReadMemory",
                                          "BM_ParseCourse", "BM_HtmlReadMemory", 0, 3.0}});
}
