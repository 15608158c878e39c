// The backend's answers: any bytes as JSON, every object in it (at the top and inside the lists
// of the top object) read as each kind of record the answers carry.
#include "FuzzSupport.h"

#include "core/achievements/AchievementJson.h"
#include "core/achievements/Badge.h"
#include "core/achievements/DayActivity.h"
#include "core/achievements/Streak.h"
#include "core/content/LessonProgress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quillo;

namespace {

void readAsRecords(const QJsonObject& object) {
    Badge{object};
    DayActivity{object};
    Streak{object};
    LessonProgress(object).dictionaryRepresentation();
    for (const QJsonValue& member : object) {
        AchievementJson::integer(member);
        AchievementJson::boolean(member);
        AchievementJson::date(member);
    }
}

void readList(const QJsonArray& list) {
    for (const QJsonValue& item : list)
        if (item.isObject())
            readAsRecords(item.toObject());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QJsonDocument answer = QJsonDocument::fromJson(fuzz::bytes(data, size));
    if (answer.isArray())
        readList(answer.array());
    if (!answer.isObject())
        return 0;
    const QJsonObject object = answer.object();
    readAsRecords(object);
    for (const QJsonValue& member : object)
        if (member.isArray())
            readList(member.toArray());
        else if (member.isObject())
            readAsRecords(member.toObject());
    return 0;
}
