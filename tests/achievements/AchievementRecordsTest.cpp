/*
 * Checks how badges, streaks and days decode from server JSON. Badge texts are merged from a
 * resource file that the fixture writes into a temporary bundle. The cases also cover picture
 * names per device class, tolerant reading of mistyped fields, and weekday texts in the default
 * locale and the clock's zone. The fixture restores the default locale, which one test changes.
 */
#include "core/achievements/Badge.h"
#include "core/achievements/DayActivity.h"
#include "core/achievements/Streak.h"
#include "core/platform/Bundle.h"
#include "core/platform/Date.h"
#include "core/style/DeviceProfile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>

using namespace quillo;

namespace {

QJsonObject object(const char* json) {
    // Text that does not parse gives an empty object.
    return QJsonDocument::fromJson(json).object();
}

Instant at(const char* iso) {
    // Only for well-formed timestamps: the result is dereferenced unchecked.
    return *Date::fromIso8601(QString::fromLatin1(iso));
}

// Records decoded with the achievement texts of a bundle in a temporary folder.
class AchievementRecordsTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("bundle/resources")));
        Bundle::setRoot(root() + QStringLiteral("/bundle"));
        // Four entries: two usable objects, one whose title is a number, and one that is not an
        // object, so each fallback has a key to hit.
        writeTexts(R"({
            "streak_2": {"title": "Resource title", "description": "Resource description"},
            "first_lesson_0": {"title": "Level zero", "extra": true},
            "numbers_1": {"title": 5, "description": "Only a description"},
            "chapter_1": "not an object"
        })");
    }
    void TearDown() override {
        // The locale saved at construction is put back, since the weekday test sets the default
        // for the whole process.
        QLocale::setDefault(m_locale);
        IsolatedTest::TearDown();
    }

    void writeTexts(const QByteArray& contents) const {
        QFile file(root() + QStringLiteral("/bundle/resources/achievements.json"));
        // Truncate makes each call replace the resource rather than extend it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

private:
    const QLocale m_locale;
};

// The expected decoding of one JSON badge: its fields, its merged texts and its defaults.
struct BadgeCase {
    const char* json;
    std::optional<QString> identifier;
    bool completed;
    qint64 level;
    qint64 multipler;
    std::optional<QString> title;
    std::optional<QString> description;
};

TEST_F(AchievementRecordsTest, ABadgeTakesItsFieldsAndTheServersTextsOverTheResourceEntry) {
    const std::optional<QString> none;
    const QString streak = QStringLiteral("streak");
    const QString first = QStringLiteral("first_lesson");
    const QString numbers = QStringLiteral("numbers");
    // The resource key is identifier_level, with the level defaulting to 0. A server string wins,
    // even an empty one, while null or a non-string falls back to the resource. A non-string
    // resource title or a non-object entry gives nothing. Mistyped fields coerce: 1 and true count
    // as true and 1, 2.9 truncates to 2 and -2.7 to -2. An out-of-range multiplier, null or a
    // string keeps the default.
    const BadgeCase cases[] = {
        {"{}", none, false, 0, 1, none, none},
        {R"({"id": "streak", "isCompleted": true, "level": 2})", streak, true, 2, 1,
         "Resource title", "Resource description"},
        // Without a level the entry key ends in "_0".
        {R"({"id": "first_lesson"})", first, false, 0, 1, "Level zero", none},
        {R"({"id": "streak", "level": 2, "title": "Server", "description": ""})", streak, false, 2,
         1, "Server", ""},
        {R"({"id": "streak", "level": 2, "title": null, "description": 3})", streak, false, 2, 1,
         "Resource title", "Resource description"},
        {R"({"id": "first_lesson", "description": "From the server"})", first, false, 0, 1,
         "Level zero", "From the server"},
        {R"({"id": "numbers", "level": 1})", numbers, false, 1, 1, none, "Only a description"},
        {R"({"id": "numbers", "level": 1, "title": "Sent"})", numbers, false, 1, 1, "Sent",
         "Only a description"},
        {R"({"id": "chapter", "level": 1})", QStringLiteral("chapter"), false, 1, 1, none, none},
        {R"({"id": "missing", "level": 9})", QStringLiteral("missing"), false, 9, 1, none, none},
        // No identifier: no resource texts, even for a key that would match.
        {R"({"level": 2, "title": null})", none, false, 2, 1, none, none},
        {R"({"id": "streak", "isCompleted": 1, "level": true, "multiplier": 2.9})", streak, true, 1,
         2, none, none},
        {R"({"id": "streak", "isCompleted": 0.5, "level": -2.7, "multiplier": 1e300})", streak,
         false, -2, 1, none, none},
        {R"({"id": 7, "isCompleted": "yes", "level": "3", "multiplier": null})", none, false, 0, 1,
         none, none},
    };
    for (const BadgeCase& c : cases) {
        SCOPED_TRACE(c.json);
        const Badge badge(object(c.json));
        EXPECT_EQ(badge.identifier(), c.identifier);
        EXPECT_EQ(badge.isCompleted(), c.completed);
        EXPECT_EQ(badge.level(), c.level);
        EXPECT_EQ(badge.multipler(), c.multipler);
        EXPECT_EQ(badge.title(), c.title);
        EXPECT_EQ(badge.badgeDescription(), c.description);
    }
}

TEST_F(AchievementRecordsTest, AnUnusableTextsResourceOnlySkipsItsStep) {
    // Each unusable resource (broken JSON, a top-level array or an empty file) only loses the
    // resource title; the server's description still comes through.
    const char* badge = R"({"id": "streak", "level": 2, "description": "Server"})";
    for (const QByteArray& contents :
         {QByteArray("{not json"), QByteArray(R"([{"streak_2": {"title": "T"}}])"), QByteArray()}) {
        SCOPED_TRACE(contents.toStdString());
        writeTexts(contents);
        const Badge decoded(object(badge));
        EXPECT_FALSE(decoded.title());
        EXPECT_EQ(decoded.badgeDescription(), u"Server");
    }
    // A missing file is handled the same way.
    QFile::remove(root() + QStringLiteral("/bundle/resources/achievements.json"));
    EXPECT_FALSE(Badge(object(badge)).title());

    // Read anew for every badge: a changed resource shows in the next one.
    writeTexts(R"({"streak_2": {"title": "Renamed"}})");
    EXPECT_EQ(Badge(object(badge)).title(), u"Renamed");
}

struct ImageCase {
    DeviceProfile profile;
    const char* json;
    std::optional<QString> image;
    std::optional<QString> detail;
};

// Phones take the phone prefix, while tablets and any other class take the tablet prefix. A
// missing level reads 0, a negative one is kept as is, and no identifier means no names. Detailed
// names add "_detail".
TEST_F(AchievementRecordsTest, ImageNamesFollowTheDeviceClassIdentifierAndLevel) {
    DeviceProfile other = DeviceProfile::tablet();
    other.idiom = DeviceProfile::Idiom::Other;
    const ImageCase cases[] = {
        {DeviceProfile::phone(), R"({"id": "streak", "level": 2})", "iPhone_streak_2",
         "iPhone_streak_2_detail"},
        {DeviceProfile::phone(320, 568), R"({"id": "streak"})", "iPhone_streak_0",
         "iPhone_streak_0_detail"},
        {DeviceProfile::tablet(), R"({"id": "streak", "level": 2})", "iPad_streak_2",
         "iPad_streak_2_detail"},
        {other, R"({"id": "chapter", "level": 3})", "iPad_chapter_3", "iPad_chapter_3_detail"},
        {DeviceProfile::phone(), R"({"id": "streak", "level": -1})", "iPhone_streak_-1",
         "iPhone_streak_-1_detail"},
        {DeviceProfile::phone(), R"({"level": 2})", std::nullopt, std::nullopt},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.json);
        DeviceProfile::setCurrent(c.profile);
        const Badge badge(object(c.json));
        EXPECT_EQ(badge.imageName(), c.image);
        EXPECT_EQ(badge.detailedImageName(), c.detail);
    }
}

// Timestamps with an offset become UTC instants: midnight at +01:00 is 23:00Z the day before.
// Decoding leaves the type unknown.
TEST_F(AchievementRecordsTest, AStreakKeepsOnlyWhatParsesAndItsTypeStaysUnknown) {
    const Streak full(object(R"({"start": "2026-02-27T00:00:00.000+01:00",
                                 "end": "2026-03-01T00:00:00.000+01:00", "length": 3})"));
    EXPECT_EQ(full.startDate(), at("2026-02-26T23:00:00Z"));
    EXPECT_EQ(full.endDate(), at("2026-02-28T23:00:00Z"));
    EXPECT_EQ(full.length(), 3);
    EXPECT_EQ(full.type(), StreakType::unknown);

    struct Case {
        const char* json;
        std::optional<qint64> length;
    };
    // Length takes numbers and booleans truncated, 2.5 to 2 and true to 1, and ignores null and
    // strings. Dates that do not parse stay empty without costing the length.
    for (const Case& c : {Case{"{}", std::nullopt}, Case{R"({"length": null})", std::nullopt},
                          Case{R"({"length": "3"})", std::nullopt}, Case{R"({"length": 0})", 0},
                          Case{R"({"length": 2.5})", 2}, Case{R"({"length": true})", 1},
                          Case{R"({"start": "yesterday", "end": 20260301, "length": 1})", 1}}) {
        SCOPED_TRACE(c.json);
        const Streak streak(object(c.json));
        EXPECT_FALSE(streak.startDate());
        EXPECT_FALSE(streak.endDate());
        EXPECT_EQ(streak.length(), c.length);
    }
}

TEST_F(AchievementRecordsTest, ADayTakesItsCountsAndDateOrKeepsTheDefaults) {
    const DayActivity day(
        object(R"({"date": "2026-03-02T00:00:00.000Z", "lessonCount": 3, "goal": 5})"));
    EXPECT_EQ(day.date(), at("2026-03-02T00:00:00Z"));
    EXPECT_EQ(day.lessonCount(), 3);
    EXPECT_EQ(day.goalCount(), 5);

    // Wrongly typed fields keep the defaults: no date and zero counts.
    const DayActivity wrong(object(R"({"date": "2 March", "lessonCount": "3", "goal": null})"));
    EXPECT_FALSE(wrong.date());
    EXPECT_EQ(wrong.lessonCount(), 0);
    EXPECT_EQ(wrong.goalCount(), 0);
}

struct DayTextCase {
    const char* locale;
    const char* zone;
    const char* date;
    const char* name;
    const char* letter;
};

TEST_F(AchievementRecordsTest, DayTextsAreTheWeekdayInTheLocaleAndZoneOfTheDevice) {
    // The weekday is read in the clock's zone. 03:00Z on 2 March is 22:00 on 1 March in New York,
    // a Sunday, and 12:00Z is 02:00 on 3 March at UTC+14, a Tuesday. The letter is the first
    // character as a user sees it.
    const DayTextCase cases[] = {
        {"en_US", "UTC", "2026-03-02T00:00:00Z", "Mon", "M"},
        {"de_DE", "UTC", "2026-03-02T00:00:00Z", "Mo.", "M"},
        // The same instant is still Sunday west of UTC, already Tuesday far east of it.
        {"en_US", "America/New_York", "2026-03-02T03:00:00Z", "Sun", "S"},
        {"en_US", "Pacific/Kiritimati", "2026-03-02T12:00:00Z", "Tue", "T"},
        // A first character of two code points is returned whole.
        {"hi_IN", "Asia/Kolkata", "2026-03-02T00:00:00Z", "सोम", "सो"},
    };
    for (const DayTextCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ' ' + c.zone);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // The clock supplies the zone, and the default locale supplies the language.
        Clock::setCurrent(std::make_shared<FixedClock>(at("2026-03-01T00:00:00Z"),
                                                       QTimeZone(QByteArray(c.zone))));
        DayActivity day;
        day.setDate(at(c.date));
        EXPECT_EQ(day.dayName(), QString::fromUtf8(c.name));
        EXPECT_EQ(day.dayLetter(), QString::fromUtf8(c.letter));
    }
    // A day without a date has neither text.
    EXPECT_FALSE(DayActivity().dayName());
    EXPECT_FALSE(DayActivity().dayLetter());
}

} // namespace
