// The lesson parser on any bytes as a lesson file of the bundle.
#include "FuzzSupport.h"

#include "core/content/LMRLessonParser.h"

#include <QDir>
#include <QFile>

using namespace quillo;

namespace {
QString lessonPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString folder = fuzz::setUp() + QStringLiteral("/tutorials/1/lessons");
    QDir().mkpath(folder);
    // The path is built once, so each input only rewrites this same file.
    lessonPath = folder + QStringLiteral("/1-0-0.html");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QFile file(lessonPath);
    // Trapping turns a failed write into a crash, rather than letting the parser run on stale
    // contents.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    // The parser reads the lesson from the bundle, not from the input bytes.
    LMRLessonParser::parseTutorialID(1, 0, 0);
    return 0;
}
