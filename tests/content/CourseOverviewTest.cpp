/*
 * Tests the course overview helpers, which take plain numbers, device profiles and courses and
 * return sizes, indices, styled text and analytics data. A card's height is shared among header,
 * prerequisites, footer and description, and the description gets what the others leave. The
 * fixture tests read a strings bundle written under the fixture's root and the shared tutorial
 * catalogue, so they depend on that setup. The plain tests only build courses from JSON.
 */
#include "core/catalogue/CourseOverview.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/style/Color.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

using namespace quillo;

namespace {

// Builds an available course with an id and a difficulty, which is beginner unless given. It is
// shared because the strip under test is a list of shared pointers.
std::shared_ptr<LMRTutorial> course(qint64 id, const char* difficulty = "beginner") {
    return std::make_shared<LMRTutorial>(
        QJsonObject{{"id", id}, {"isAvailable", true}, {"difficulty", difficulty}});
}

} // namespace

TEST(CourseOverviewTest, CardsFollowThePhonesScreenAndTheTabletsOrientation) {
    // The expected height keeps its fraction even though the screen's size is whole.
    EXPECT_EQ(CourseOverview::cardSize(DeviceProfile::phone(375, 667)), QSizeF(327, 533.6));
    // Fractions of a point are dropped before the card is sized.
    EXPECT_EQ(CourseOverview::cardSize(DeviceProfile::phone(320.7, 480.9)), QSizeF(272, 384));

    DeviceProfile portrait = DeviceProfile::tablet(768, 1024);
    DeviceProfile landscape = DeviceProfile::tablet(1024, 768);
    // The orientation is set on the profile itself. The landscape card, 400 by 595, comes out
    // smaller than the portrait one, 482 by 717, despite the wider screen.
    landscape.orientation = DeviceProfile::Orientation::Landscape;
    EXPECT_EQ(CourseOverview::cardSize(portrait), QSizeF(482, 717));
    EXPECT_EQ(CourseOverview::cardSize(landscape), QSizeF(400, 595));

    EXPECT_EQ(CourseOverview::minimumLineSpacing(DeviceProfile::phone()), 16);
    // Spacing between cards grows from 16 on a phone to 86 on a portrait tablet.
    EXPECT_EQ(CourseOverview::minimumLineSpacing(portrait), 86);
}

TEST(CourseOverviewTest, TheDescriptionTakesWhatTheOtherSectionsLeave) {
    const auto phone = DeviceProfile::phone();
    // With no prerequisites that section is 0, so the 500 points split as 116 header, 54 footer
    // and 330 description.
    const auto none = CourseOverview::sections(500, 0, phone);
    EXPECT_EQ(none.header, 116);
    EXPECT_EQ(none.prerequisites, 0);
    EXPECT_EQ(none.footer, 54);
    EXPECT_EQ(none.description, 500 - 116 - 54);

    // Two prerequisites take 96, leaving 500 - 116 - 96 - 54 = 234 for the description.
    const auto two = CourseOverview::sections(500, 2, phone);
    EXPECT_EQ(two.prerequisites, 96);
    EXPECT_EQ(two.description, 500 - 116 - 96 - 54);

    // A tablet's header is 150 instead of the phone's 116. On a 200-point phone card, header and
    // footer alone take 170 of the 200.
    EXPECT_EQ(CourseOverview::sections(717, 1, DeviceProfile::tablet()).header, 150);

    // Sections that fill the card leave the description empty, never negative.
    EXPECT_EQ(CourseOverview::sections(200, 3, phone).description, 0);
}

TEST(CourseOverviewTest, OnlyACourseOfTheStripHasACardToMoveTo) {
    // Ids 127, 45 and 147 sit at indices 0, 1 and 2.
    const QList<std::shared_ptr<LMRTutorial>> strip{course(127), course(45), course(147)};
    EXPECT_EQ(CourseOverview::indexOfTutorial(strip, *course(147)), 2);
    // A different object for the same course finds its card.
    EXPECT_EQ(CourseOverview::indexOfTutorial(strip, LMRTutorial(QJsonObject{{"id", 45}})), 1);
    // A prerequisite that is not available has none.
    EXPECT_EQ(CourseOverview::indexOfTutorial(strip, *course(344)), std::nullopt);
    // An empty strip yields no index for any course.
    EXPECT_EQ(CourseOverview::indexOfTutorial({}, *course(45)), std::nullopt);
}

// Fixture whose root() and useBundleAt() the tests below use to read strings and the shared
// tutorial catalogue.
class CourseOverviewServiceTest : public test::IsolatedTest {};

TEST_F(CourseOverviewServiceTest, ThePrerequisiteTitleStandsOutInTheAccentColour) {
    // The bundle is built under the fixture's root before useBundleAt points lookups at it, so the
    // CourseDetailPrerequisite entry is on disk when the title is built.
    const QString bundle = root() + QStringLiteral("/bundle");
    ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/resources/strings")));
    QFile strings(bundle + QStringLiteral("/resources/strings/en.json"));
    ASSERT_TRUE(strings.open(QIODevice::WriteOnly));
    strings.write(R"({"CourseDetailPrerequisite": "Take %@ first"})");
    strings.close();
    useBundleAt(bundle);

    const Font font = Font::mediumWithSize(12.5);
    const StyledText title = CourseOverview::prerequisiteTitle(QStringLiteral("HTML"), font);
    EXPECT_EQ(title.string(), QStringLiteral("Take HTML first"));
    using Run = StyledText::Run;
    // Each run is a start and a length. "Take " is 0 for 5 in medium gray, "HTML" is 5 for 4 in
    // the accent colour, and " first" is 9 for 6 in gray, all in the given font.
    EXPECT_EQ(title.runs(), (QList<Run>{{0, 5, {font, Color::mediumGray()}},
                                        {5, 4, {font, Color::appColor()}},
                                        {9, 6, {font, Color::mediumGray()}}}));
    // A course without a title colours nothing.
    const StyledText untitled = CourseOverview::prerequisiteTitle(QString(), font);
    // With an empty title the whole string is a single run.
    EXPECT_EQ(untitled.runs().size(), 1);
}

TEST_F(CourseOverviewServiceTest, OnlyTheOwnCourseIsEnrolledAndItsButtonContinues) {
    const auto& all = TutorialService::shared().allTutorials();
    // Looks a course up by id in the shared catalogue, returning an empty pointer when it is
    // absent.
    const auto find = [&](qint64 id) {
        for (const auto& each : all)
            if (each->tutorialId() == id)
                return each;
        return std::shared_ptr<LMRTutorial>();
    };
    // Both courses must exist before they are dereferenced below.
    ASSERT_TRUE(find(127) && find(159));
    EXPECT_TRUE(CourseOverview::isEnrolled(*find(127)));
    EXPECT_FALSE(CourseOverview::isEnrolled(*find(159)));

    // Course 127 is enrolled, so its button continues, and its event carries the course with the
    // overview as source.
    const auto enrolled = CourseOverview::enrolmentFor(*find(127), true, 1);
    EXPECT_EQ(enrolled.titleKey, QStringLiteral("Continue"));
    EXPECT_EQ(enrolled.event, QStringLiteral("open_course"));
    EXPECT_EQ(enrolled.properties,
              (QVariantMap{{"course_id", qint64(127)}, {"source", "course_overview"}}));

    // A course that is not enrolled starts learning. It logs a favourite event with its catalogue
    // difficulty and the count passed as the last argument.
    const auto starting = CourseOverview::enrolmentFor(*find(159), false, 1);
    EXPECT_EQ(starting.titleKey, QStringLiteral("StartLearning"));
    EXPECT_EQ(starting.event, QStringLiteral("favorite_course"));
    EXPECT_EQ(starting.properties, (QVariantMap{{"course_id", qint64(159)},
                                                {"course_difficulty", "intermediate"},
                                                {"favorite_count", qint64(1)}}));
}

TEST(CourseOverviewTest, OpeningTheOverviewReportsWhereFromAndTheEnrolment) {
    // The first flag picks the source, featured or list. The second is sent as the string "true"
    // or "false", not as a boolean.
    EXPECT_EQ(
        CourseOverview::exploreCourseProperties(*course(45), true, false),
        (QVariantMap{{"course_id", qint64(45)}, {"source", "featured"}, {"favorited", "false"}}));
    EXPECT_EQ(CourseOverview::exploreCourseProperties(*course(127), false, true),
              (QVariantMap{{"course_id", qint64(127)}, {"source", "list"}, {"favorited", "true"}}));
}
