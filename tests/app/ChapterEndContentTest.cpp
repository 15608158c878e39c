/*
 * Tests ChapterEndContent, which chooses picture names, the bold title, the feedback question, the
 * banner and a random character for the end of a chapter, and ChapterEndLayout, which sizes and
 * positions that screen. Content tests load the player fixture and compare with localized keys,
 * device prefixes and chapter data. Layout tests work only on numbers: metrics chosen by device
 * class, then frames derived from those metrics and the measured sizes of the picture, background
 * and texts. The expected rectangles can be traced by hand from the metrics of a 375-wide phone.
 */
#include "core/app/ChapterEndContent.h"
#include "core/app/ChapterEndLayout.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/platform/RandomSource.h"
#include "support/TestEnvironment.h"

#include <set>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// A phone-sized profile whose idiom is Other; the tests expect it to get the iPad prefix and the
// larger fonts.
DeviceProfile otherIdiom() {
    DeviceProfile profile = DeviceProfile::phone();
    profile.idiom = DeviceProfile::Idiom::Other;
    return profile;
}

// Course 700 of tests/fixtures/player: chapter 70 "Values", then chapter 71 "Functions", the
// last. The fixture has no texts, so every text reads as its key.
class ChapterEndContentTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // Loads the player fixture bundle, so the shared university holds course 700 with its two
        // chapters.
        useFixtureBundle(u"player"_s);
    }

    static std::shared_ptr<LMRTutorial> course() {
        // The first tutorial of the shared university, which is course 700 in this fixture.
        return LMRUniversity::sharedUniversity().allTutorials().first();
    }
    static std::shared_ptr<LMRChapter> chapter(qsizetype index) {
        return course()->chapters().at(index);
    }
};

// Always draws the same number.
class FixedRandomSource final : public RandomSource {
public:
    explicit FixedRandomSource(quint32 value) : m_value(value) {}
    // The stored value is clamped to bound - 1, so 0 gives the lowest draw and a value of 1000
    // gives the highest draw for any smaller bound.
    quint32 uniform(quint32 bound) override { return std::min(m_value, bound - 1); }

private:
    quint32 m_value;
};

} // namespace

// Phones get "iPhone-" and every other idiom gets "iPad-". "-narrow" is added for both 320-wide
// phones but not for the 414-wide phone or a 320-wide tablet window.
TEST_F(ChapterEndContentTest, PicturesTakeTheDevicePrefixAndOnlyNarrowPhonesTheSuffix) {
    struct Case {
        const char* device;
        DeviceProfile profile;
        QString expected;
    };
    const Case cases[] = {
        {"phone", DeviceProfile::phone(), u"iPhone-base"_s},
        {"narrow phone", DeviceProfile::phone(320, 568), u"iPhone-base-narrow"_s},
        {"smallest phone", DeviceProfile::phone(320, 480), u"iPhone-base-narrow"_s},
        {"large phone", DeviceProfile::phone(414, 736), u"iPhone-base"_s},
        {"tablet", DeviceProfile::tablet(), u"iPad-base"_s},
        {"narrow tablet window", DeviceProfile::tablet(320, 1024), u"iPad-base"_s},
        {"other idiom", otherIdiom(), u"iPad-base"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(ChapterEndContent::devicePictureName(u"base"_s, c.profile), c.expected);
    }
}

TEST_F(ChapterEndContentTest, TheFirstOccurrenceOfTheTitleIsBoldAndNothingElse) {
    const Font book = Font::bookWithSize(24);
    const Font bold = Font::boldWithSize(24);
    struct Case {
        const char* name;
        QString text;
        QString title;
        QList<StyledText::Run> runs;
    };
    // Each run is a start index, a length and a style. In "You finished Loops!", "Loops" starts at
    // 13 with length 5, leaving 13 book characters before it and "!" (1 character) after it.
    const Case cases[] = {
        {"inside",
         u"You finished Loops!"_s,
         u"Loops"_s,
         {{0, 13, {book, {}}}, {13, 5, {bold, {}}}, {18, 1, {book, {}}}}},
        {"twice: only the first",
         u"Loops, Loops"_s,
         u"Loops"_s,
         {{0, 5, {bold, {}}}, {5, 7, {book, {}}}}},
        {"the whole text", u"Loops"_s, u"Loops"_s, {{0, 5, {bold, {}}}}},
        {"absent", u"ChapterEndChapterTitle"_s, u"Loops"_s, {{0, 22, {book, {}}}}},
        {"empty title", u"Well done"_s, QString(), {{0, 9, {book, {}}}}},
    };
    // A title that is empty or not found leaves a single book run over the whole text, with no
    // zero-length bold run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StyledText title = ChapterEndContent::titleText(c.text, c.title, book);
        EXPECT_EQ(title.string(), c.text);
        EXPECT_EQ(title.runs(), c.runs);
    }
}

TEST_F(ChapterEndContentTest, AChapterWithANextChapterShowsACharacterAndLeadsToThatChapter) {
    struct Case {
        const char* device;
        DeviceProfile profile;
        QString endImage;
        QString background;
        double titleSize;
        double enjoySize;
    };
    // The phone sizes are 24 and 14 and the tablet sizes are 32 and 20, the same sizes the layout
    // metrics give those devices.
    const Case cases[] = {
        {"phone", DeviceProfile::phone(), u"iPhone-course-end-character3"_s,
         u"iPhone-chapter-end-background"_s, 24, 14},
        {"narrow phone", DeviceProfile::phone(320, 568), u"iPhone-course-end-character3-narrow"_s,
         u"iPhone-chapter-end-background-narrow"_s, 24, 14},
        {"tablet", DeviceProfile::tablet(1024, 1366), u"iPad-course-end-character3"_s,
         u"iPad-chapter-end-background"_s, 32, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The second argument is the character number; 3 appears in the character picture name.
        const ChapterEndContent content = ChapterEndContent::make(*chapter(0), 3, c.profile);
        EXPECT_EQ(content.endImageName, c.endImage);
        EXPECT_EQ(content.backgroundImageName, c.background);
        EXPECT_EQ(content.title,
                  ChapterEndContent::titleText(
                      Localization::localizedFormat(u"ChapterEndChapterTitle"_s, {u"Values"_s}),
                      u"Values"_s, Font::bookWithSize(c.titleSize)));
        EXPECT_EQ(content.enjoyText, u"FeedbackEnjoyChapter"_s);
        EXPECT_EQ(content.enjoyFont, Font::mediumWithSize(c.enjoySize));
        EXPECT_EQ(content.banner.instruction, u"UPNEXT"_s);
        // Chapter 0 has a next chapter, so the banner offers it with its title and picture under
        // the UPNEXT instruction.
        EXPECT_EQ(content.banner.title, u"Functions"_s);
        EXPECT_EQ(content.banner.imageName, chapter(1)->imageName());
    }
}

TEST_F(ChapterEndContentTest, TheLastChapterShowsTheCourseEndAndNoBackground) {
    const ChapterEndContent content =
        ChapterEndContent::make(*chapter(1), 2, DeviceProfile::phone(320, 480));
    // On the last chapter the end picture ignores the character argument and uses the chapter-end
    // image, still with the narrow suffix for a 320-wide phone.
    EXPECT_EQ(content.endImageName, u"iPhone-chapter-end-image-narrow"_s);
    EXPECT_EQ(content.backgroundImageName, std::nullopt);
    EXPECT_EQ(content.title.string(),
              Localization::localizedFormat(u"ChapterEndCourseTitle"_s, {course()->title()}));
    EXPECT_EQ(content.enjoyText, u"FeedbackEnjoyLastChapter"_s);
    EXPECT_EQ(content.banner.instruction, u"CONGRATS"_s);
    EXPECT_EQ(content.banner.title, u"KeepLearning"_s);
    // With no next course, the banner congratulates and shows the finished course's own picture,
    // named after its id 700.
    EXPECT_EQ(content.banner.imageName, u"tutorial-700"_s);

    // A next course set by the onboarding is offered instead.
    const auto next =
        std::make_shared<LMRTutorial>(QJsonObject{{u"id"_s, 45}, {u"title"_s, u"Programming"_s}});
    // This sets the next course on the shared course object, so the second call below sees it.
    course()->setNextTutorial(next);
    // With no device profile argument, the defaults are used; the banner does not depend on the
    // device here.
    const ChapterEndBannerContent banner = ChapterEndContent::make(*chapter(1), 2).banner;
    EXPECT_EQ(banner.instruction, u"UPNEXT"_s);
    EXPECT_EQ(banner.title, u"Programming"_s);
    // The banner picture name is built from the next course's id, 45.
    EXPECT_EQ(banner.imageName, u"tutorial-45"_s);
}

TEST_F(ChapterEndContentTest, TheInstructionLineIsLargerOffPhones) {
    // 12 points on phones, 18 on tablets and on the Other idiom.
    EXPECT_EQ(ChapterEndBannerContent::instructionFont(DeviceProfile::phone(320, 480)),
              Font::mediumWithSize(12));
    EXPECT_EQ(ChapterEndBannerContent::instructionFont(DeviceProfile::tablet()),
              Font::mediumWithSize(18));
    EXPECT_EQ(ChapterEndBannerContent::instructionFont(otherIdiom()), Font::mediumWithSize(18));
}

TEST_F(ChapterEndContentTest, CharactersAreDrawnFromOneToFive) {
    FixedRandomSource lowest(0);
    FixedRandomSource highest(1000);
    EXPECT_EQ(ChapterEndContent::drawCharacter(lowest), 1);
    // The clamped highest draw maps to characterCount, so draws run from 1 to characterCount.
    EXPECT_EQ(ChapterEndContent::drawCharacter(highest), ChapterEndContent::characterCount);

    // With seed 11, 200 draws cover every value from 1 to 5, which together with the two bounds
    // above pins the range to exactly 1 through 5.
    SeededRandomSource random(11);
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw)
        drawn.insert(ChapterEndContent::drawCharacter(random));
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(ChapterEndLayoutMetricsTest, SpacingsAndButtonsFollowTheDeviceClass) {
    struct Case {
        const char* device;
        DeviceProfile profile;
        ChapterEndLayout::Metrics expected;
    };
    // Values follow the field order compared below. Phone content width is screen width minus 32
    // (375→343, 414→366, 320→288) and tablets use 600. 320-wide phones use 12 and 16 for image top
    // and feedback spacing, 667- and 736-high phones use 30 and 32, and the 812-high phone keeps
    // 30 but uses 16. A 667-high tablet window still gets the tablet values.
    const Case cases[] = {
        {"667-high phone", DeviceProfile::phone(375, 667), {343, 30, 32, 72, 30, 24, 14}},
        {"736-high phone", DeviceProfile::phone(414, 736), {366, 30, 32, 72, 30, 24, 14}},
        {"568-high narrow phone", DeviceProfile::phone(320, 568), {288, 12, 16, 72, 30, 24, 14}},
        {"480-high narrow phone", DeviceProfile::phone(320, 480), {288, 12, 16, 72, 30, 24, 14}},
        {"812-high phone", DeviceProfile::phone(375, 812), {343, 30, 16, 72, 30, 24, 14}},
        {"tablet", DeviceProfile::tablet(), {600, 40, 16, 92, 54, 32, 20}},
        {"667-high tablet window", DeviceProfile::tablet(1024, 667), {600, 40, 16, 92, 54, 32, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const ChapterEndLayout::Metrics m = ChapterEndLayout::metrics(c.profile);
        const ChapterEndLayout::Metrics& e = c.expected;
        EXPECT_EQ(m.contentWidth, e.contentWidth);
        EXPECT_EQ(m.imageTop, e.imageTop);
        EXPECT_EQ(m.feedbackSpacing, e.feedbackSpacing);
        EXPECT_EQ(m.buttonSize, e.buttonSize);
        EXPECT_EQ(m.buttonSpacing, e.buttonSpacing);
        EXPECT_EQ(m.titleFontSize, e.titleFontSize);
        EXPECT_EQ(m.enjoyFontSize, e.enjoyFontSize);
    }
}

namespace {

// A 375-point phone with a 220 x 176 picture over a 375 x 120 background, a two-line title and
// a 124-point banner.
class ChapterEndLayoutTest : public ::testing::Test {
protected:
    ChapterEndLayout::Frames frames(const std::optional<ChapterEndLayout::Choice>& choice = {}) {
        // Always lays out for a 375-wide screen; passing a choice animates one of the buttons.
        return ChapterEndLayout::frames(metrics, 375, measured, choice);
    }

    const ChapterEndLayout::Metrics metrics = ChapterEndLayout::metrics(DeviceProfile::phone());
    // Picture size, background size, then the measured heights of the title (58) and the enjoy
    // question (18).
    const ChapterEndLayout::Measured measured{{220, 176}, {375, 120}, 58, 18};
};

} // namespace

TEST_F(ChapterEndLayoutTest, TheColumnStacksCentredFromThePicture) {
    const ChapterEndLayout::Frames f = frames();
    // The picture is centred, (375 − 220) / 2 = 77.5, and sits at the metrics' image top of 30;
    // the background's top is 30 + 176 − 120 = 86.
    EXPECT_EQ(f.image, QRectF(77.5, 30, 220, 176));
    EXPECT_EQ(f.background, QRectF(0, 86, 375, 120)) << "its bottom edge on the picture's";
    EXPECT_EQ(f.separatorOne, QRectF(16, 206, 343, 1));
    // The first hairline sits at the picture's bottom, 206. The title follows 16 below it at 206 +
    // 1 + 16 = 223, and the second hairline 16 below the title at 223 + 58 + 16 = 297.
    EXPECT_EQ(f.title, QRectF(16, 223, 343, 58));
    EXPECT_EQ(f.separatorTwo, QRectF(16, 297, 343, 1));
    // 32 below the hairline on a 667-high phone; the question on the block's top margin, the
    // button row 16 below it and the block's bottom margin under the row.
    EXPECT_EQ(f.enjoy, QRectF(0, 8, 343, 18));
    // The row is 8 + 72 + 30 + 72 + 8 = 190 wide, centred in 343 at 76.5, 8 + 72 + 8 = 88 high,
    // and placed at 8 + 18 + 16 = 42 inside the block.
    EXPECT_EQ(f.buttonRow, QRectF(76.5, 42, 190, 88));
    // The block starts at 297 + 1 + 32 = 330 and is 42 + 88 + 8 = 138 high, so the content ends at
    // 330 + 138 = 468.
    EXPECT_EQ(f.feedback, QRectF(16, 330, 343, 138));
    EXPECT_EQ(f.yes, QRectF(8, 8, 72, 72));
    // No sits after yes and the 30-point gap: 8 + 72 + 30 = 110.
    EXPECT_EQ(f.no, QRectF(110, 8, 72, 72));
    EXPECT_EQ(f.yesOpacity, 1);
    EXPECT_EQ(f.noOpacity, 1);
    EXPECT_EQ(f.contentSize, QSizeF(375, 468));
}

TEST_F(ChapterEndLayoutTest, TheChosenButtonGrowsIntoTheMiddleOfTheRowAsTheOtherFades) {
    const ChapterEndLayout::Frames resting = frames();
    // A 90-point square centred in the 190 × 88 row: x = 95 − 45 = 50, y = 44 − 45 = −1.
    const QRectF middle(50, -1, 90, 90);
    struct Case {
        ChapterEndLayout::Button button;
        double progress;
        QRectF yes, no;
        double yesOpacity, noOpacity;
    };
    // Size and position move linearly with progress. At 0.5 the yes button is 72 + (90 − 72) / 2 =
    // 81 wide, at x = 8 + (50 − 8) / 2 = 29 and y = 8 + (−1 − 8) / 2 = 3.5, while the other
    // button's opacity is 1 − progress.
    const Case cases[] = {
        {ChapterEndLayout::Button::yes, 0, resting.yes, resting.no, 1, 1},
        {ChapterEndLayout::Button::yes, 0.5, QRectF(29, 3.5, 81, 81), resting.no, 1, 0.5},
        {ChapterEndLayout::Button::yes, 1, middle, resting.no, 1, 0},
        {ChapterEndLayout::Button::no, 1, resting.yes, middle, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.button) << " at " << c.progress);
        const ChapterEndLayout::Frames f = frames(ChapterEndLayout::Choice{c.button, c.progress});
        EXPECT_EQ(f.yes, c.yes);
        EXPECT_EQ(f.no, c.no);
        EXPECT_EQ(f.yesOpacity, c.yesOpacity);
        EXPECT_EQ(f.noOpacity, c.noOpacity);
        EXPECT_EQ(f.buttonRow, resting.buttonRow) << "the row keeps its place";
    }
}

TEST_F(ChapterEndLayoutTest, TheBannerHangsBelowTheBottomEdgeUntilItsOffsetLiftsIt) {
    // x centres the content width on the screen, (375 − 343) / 2 = 16, and y is the screen height
    // plus the offset, so an offset of −124 lifts the banner to 543.
    EXPECT_EQ(ChapterEndLayout::bannerFrame(metrics, {375, 667}, 124, 0),
              QRectF(16, 667, 343, 124));
    EXPECT_EQ(ChapterEndLayout::bannerFrame(metrics, {375, 667}, 124, -124),
              QRectF(16, 543, 343, 124));
    const auto tablet = ChapterEndLayout::metrics(DeviceProfile::tablet());
    // Tablet: (768 − 600) / 2 = 84 and 1024 − 150 = 874.
    EXPECT_EQ(ChapterEndLayout::bannerFrame(tablet, {768, 1024}, 150, -150),
              QRectF(84, 874, 600, 150));
}

TEST_F(ChapterEndLayoutTest, TheBannerStacksItsLinesWithinItsMargins) {
    const auto frames =
        ChapterEndLayout::bannerFrames(343, QSizeF(60, 15), QSizeF(40, 40), QSizeF(120, 29));
    // Each line is centred in the 343-wide card: (343 − 60) / 2 = 141.5. The picture sits at 8 +
    // 15 + 16 = 39 and the title at 39 + 40 + 16 = 95.
    EXPECT_EQ(frames.instruction, QRectF(141.5, 8, 60, 15));
    EXPECT_EQ(frames.image, QRectF(151.5, 39, 40, 40));
    EXPECT_EQ(frames.title, QRectF(111.5, 95, 120, 29));
    EXPECT_EQ(frames.height, 8 + 15 + 16 + 40 + 16 + 29 + 8);

    // A title too long for the card is kept between its margins; without a picture the banner
    // is only as tall as its lines and spacing.
    const auto cut =
        ChapterEndLayout::bannerFrames(343, QSizeF(60, 15), QSizeF(0, 0), QSizeF(900, 29));
    // The 900-wide title is clamped to 343 − 16 = 327 at the 8-point margin; with a zero-size
    // picture it sits at 8 + 15 + 16 + 0 + 16 = 55.
    EXPECT_EQ(cut.title, QRectF(8, 55, 327, 29));
    EXPECT_EQ(cut.height, 8 + 15 + 16 + 0 + 16 + 29 + 8);
}
