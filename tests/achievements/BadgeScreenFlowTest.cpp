/*
 * Tests the badge screen flow, which shows a list of badges one at a time as BadgeLook values and
 * builds share text and share event properties for the current badge. A helper makes level-1
 * badges, and walk drives showCurrentBadge and takeNextBadge the way the close button would. The
 * fixture writes the two share texts into a strings file of a temporary bundle so that shareText
 * results are known. The cases cover the three-badge cap, locked and untitled badges,
 * device-specific image names, an empty list and share properties.
 */
#include "core/achievements/BadgeScreenFlow.h"
#include "core/achievements/Badge.h"
#include "core/platform/Bundle.h"
#include "core/style/DeviceProfile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

using namespace quillo;
using namespace Qt::StringLiterals;

namespace {

// Level 1 puts "_1" in each image name; a description of the form "<title> description" is set
// only when a title is given.
std::shared_ptr<Badge> badge(const QString& identifier, bool completed,
                             std::optional<QString> title = std::nullopt) {
    auto made = std::make_shared<Badge>();
    made->setIdentifier(identifier);
    made->setLevel(1);
    made->setIsCompleted(completed);
    made->setTitle(title);
    if (title)
        made->setBadgeDescription(*title + u" description"_s);
    return made;
}

// Walks the screen through its badges as the close button would, and names what it showed:
// "<image> <title> <step>".
QStringList walk(BadgeScreenFlow& flow) {
    QStringList shown;
    for (;;) {
        // The walk stops when no look comes back, when the look's step is close, or when
        // takeNextBadge fails. Each shown badge adds "<image or -> <title> <stepTitleKey>".
        const std::optional<BadgeLook> look = flow.showCurrentBadge();
        if (!look)
            break;
        shown << u"%1 %2 %3"_s.arg(look->imageName.value_or(u"-"_s), look->title,
                                   look->stepTitleKey);
        // The step is checked first, so a close step ends the walk without advancing to another
        // badge.
        if (look->step == BadgeLook::Step::close || !flow.takeNextBadge())
            break;
    }
    return shown;
}

// The badge texts of a bundle in a temporary folder, so that the share texts are known.
class BadgeScreenFlowTest : public test::IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // The strings folder is created under the test's root folder, and Bundle::setRoot then
        // points text lookups at it.
        ASSERT_TRUE(QDir(root()).mkpath(u"bundle/resources/strings"_s));
        QFile strings(root() + u"/bundle/resources/strings/en.json"_s);
        ASSERT_TRUE(strings.open(QIODevice::WriteOnly));
        strings.write(R"({"ShareBadgeText": "I earned the %@ badge!",
                          "ShareBadgeTextNoBadge": "I collect badges!"})");
        strings.close();
        Bundle::setRoot(root() + u"/bundle"_s);
    }
};

} // namespace

TEST_F(BadgeScreenFlowTest, ItShowsAtMostThreeBadgesAndOffersNextOnlyWhileOneMoreWillShow) {
    BadgeScreenFlow one({badge(u"streak"_s, true, u"A"_s)});
    // On the default device, the image name is "iPhone_<identifier>_<level>_detail", and a single
    // badge offers Close at once.
    EXPECT_EQ(walk(one), QStringList{u"iPhone_streak_1_detail A Close"_s});

    BadgeScreenFlow two({badge(u"a"_s, true, u"A"_s), badge(u"b"_s, true, u"B"_s)});
    EXPECT_EQ(walk(two),
              (QStringList{u"iPhone_a_1_detail A Next"_s, u"iPhone_b_1_detail B Close"_s}));

    QList<std::shared_ptr<Badge>> five;
    for (const QString& name : {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s})
        five << badge(name, true, name.toUpper());
    BadgeScreenFlow flow(five);
    // Only three of the five badges show, with Next on the first two and Close on the third.
    EXPECT_EQ(walk(flow), (QStringList{u"iPhone_a_1_detail A Next"_s, u"iPhone_b_1_detail B Next"_s,
                                       u"iPhone_c_1_detail C Close"_s}));
    EXPECT_EQ(flow.badgesShownCount(), 3);
    // badgesShownCount is 3, and badges() still holds the two that were never shown.
    EXPECT_EQ(flow.badges().size(), 2) << "the last two are never shown";
}

TEST_F(BadgeScreenFlowTest, EveryBadgeGetsItsOwnButtonsAndTextsWhateverCameBefore) {
    // A locked badge with no title and no description.
    auto untitled = badge(u"chapter"_s, false);
    BadgeScreenFlow flow({badge(u"streak"_s, true, u"On a roll"_s), untitled});
    const auto first = flow.showCurrentBadge();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->showsShareButtons);
    EXPECT_EQ(first->description, u"On a roll description"_s);
    ASSERT_TRUE(flow.takeNextBadge());
    const auto second = flow.showCurrentBadge();
    ASSERT_TRUE(second);
    // A locked badge shows no share buttons, takes a "_locked" image suffix, and has an empty
    // title and description, whatever the badge before it had.
    EXPECT_FALSE(second->showsShareButtons) << "a locked badge offers the close button";
    EXPECT_EQ(second->imageName, u"iPhone_chapter_1_detail_locked"_s);
    EXPECT_EQ(second->title, QString());
    EXPECT_EQ(second->description, QString());
}

TEST_F(BadgeScreenFlowTest, PicturesFollowTheDeviceAndABadgeWithoutIdentifierHasNone) {
    // The tablet profile changes the image prefix to "iPad".
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    auto anonymous = std::make_shared<Badge>();
    BadgeScreenFlow flow({badge(u"streak"_s, false, u"T"_s), anonymous});
    EXPECT_EQ(flow.showCurrentBadge()->imageName, u"iPad_streak_1_detail_locked"_s);
    ASSERT_TRUE(flow.takeNextBadge());
    // A badge with no identifier gets no image name at all.
    EXPECT_EQ(flow.showCurrentBadge()->imageName, std::nullopt);
}

TEST_F(BadgeScreenFlowTest, NoBadgeShowsNothing) {
    // An empty list shows nothing, counts 0, cannot advance, and gives an empty property map.
    BadgeScreenFlow flow({});
    EXPECT_EQ(flow.showCurrentBadge(), std::nullopt);
    EXPECT_EQ(flow.badgesShownCount(), 0);
    EXPECT_FALSE(flow.takeNextBadge());
    EXPECT_EQ(flow.shareProperties(u"twitter"_s, u"lesson"_s), QVariantMap());
}

TEST_F(BadgeScreenFlowTest, TheShareNamesTheBadgeTheServiceAndThePresenter) {
    auto earned = badge(u"streak"_s, true, u"On a roll"_s);
    // A level of 12 goes into the properties as the text "12".
    earned->setLevel(12);
    BadgeScreenFlow flow({earned});
    // The titled badge fills the placeholder of ShareBadgeText with its title.
    EXPECT_EQ(flow.shareText(), u"I earned the On a roll badge!"_s);
    EXPECT_EQ(flow.shareProperties(u"twitter"_s, u"lesson"_s),
              (QVariantMap{{u"achievement_id"_s, u"streak"_s},
                           {u"achievement_level"_s, u"12"_s},
                           {u"service"_s, u"twitter"_s},
                           {u"source"_s, u"lesson"_s}}));

    auto untitled = std::make_shared<Badge>();
    untitled->setLevel(2);
    // setCurrentBadge swaps in a badge with no identifier and no title. Its share text falls back
    // to ShareBadgeTextNoBadge, and its properties drop achievement_id, and source too when none
    // is given.
    flow.setCurrentBadge(untitled);
    EXPECT_EQ(flow.shareText(), u"I collect badges!"_s);
    EXPECT_EQ(flow.shareProperties(u"facebook"_s, std::nullopt),
              (QVariantMap{{u"achievement_level"_s, u"2"_s}, {u"service"_s, u"facebook"_s}}));
}
