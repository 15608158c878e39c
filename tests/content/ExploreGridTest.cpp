#include "core/content/ExploreGrid.h"
#include "core/content/LMRTutorial.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace quillo;

namespace {

LMRTutorial gridCourse(qint64 id, bool available) {
    return LMRTutorial(QJsonObject{{"id", id}, {"isAvailable", available}});
}

const char* name(ExploreGrid::Accessory accessory) {
    switch (accessory) {
    case ExploreGrid::Accessory::none:
        return "none";
    case ExploreGrid::Accessory::checkmark:
        return "checkmark";
    case ExploreGrid::Accessory::comingSoon:
        return "comingSoon";
    case ExploreGrid::Accessory::openTavoButton:
        return "openTavoButton";
    }
    return "?";
}

} // namespace

TEST(ExploreGridTest, ATileShowsOneAccessoryByFavouriteAvailabilityAndCourse) {
    using A = ExploreGrid::Accessory;
    struct Case {
        qint64 id;
        bool available, favorite;
        A expected;
    };
    const Case cases[] = {
        // A favourite shows only its checkmark, available or not, own course or not.
        {45, true, true, A::checkmark},
        {45, false, true, A::checkmark},
        {127, true, true, A::checkmark},
        {127, false, true, A::checkmark},
        // Not a favourite: coming soon while unavailable...
        {186, false, false, A::comingSoon},
        {127, false, false, A::comingSoon},
        // ...the sibling application's button for another available course, nothing for our own.
        {45, true, false, A::openTavoButton},
        {127, true, false, A::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.id << " available " << c.available << " favourite " << c.favorite);
        EXPECT_STREQ(name(ExploreGrid::accessoryFor(gridCourse(c.id, c.available), c.favorite)),
                     name(c.expected));
    }
}

TEST(ExploreGridTest, ChoosingTheOwnCourseSelectsItsTabAndAnyOtherOffersTheSibling) {
    using S = ExploreGrid::Selection;
    EXPECT_EQ(ExploreGrid::selectionFor(gridCourse(127, true)), S::selectFirstTab);
    EXPECT_EQ(ExploreGrid::selectionFor(gridCourse(45, true)), S::offerSiblingApplication);
    EXPECT_EQ(ExploreGrid::selectionFor(gridCourse(178, true)), S::offerSiblingApplication);
    // An unavailable course's tile neither highlights nor reacts, our own included; chosen all
    // the same (a featured card), it follows the same rule.
    for (qint64 id : {127, 186})
        EXPECT_FALSE(ExploreGrid::isSelectable(gridCourse(id, false))) << id;
    EXPECT_EQ(ExploreGrid::selectionFor(gridCourse(127, false)), S::selectFirstTab);
    EXPECT_EQ(ExploreGrid::selectionFor(gridCourse(186, false)), S::offerSiblingApplication);
    EXPECT_TRUE(ExploreGrid::isSelectable(gridCourse(45, true)));
}

TEST(ExploreGridTest, TabletsHaveTwoColumnsSplitByOneLinePhonesOne) {
    const DeviceProfile phone = DeviceProfile::phone();
    const DeviceProfile tablet = DeviceProfile::tablet();
    EXPECT_EQ(ExploreGrid::tileSize(375, phone), QSizeF(375, 78));
    EXPECT_EQ(ExploreGrid::tileSize(768, tablet), QSizeF(384, 105));
    // A rotated tablet keeps two columns of the new width.
    EXPECT_EQ(ExploreGrid::tileSize(1024, DeviceProfile::tablet(1024, 768)), QSizeF(512, 105));

    using E = EdgeBorder;
    for (qsizetype index : {0, 1, 2, 7})
        EXPECT_EQ(ExploreGrid::borderEdges(index, phone), E::Edges(E::bottom)) << index;
    EXPECT_EQ(ExploreGrid::borderEdges(0, tablet), E::bottom | E::right);
    EXPECT_EQ(ExploreGrid::borderEdges(1, tablet), E::Edges(E::bottom));
    EXPECT_EQ(ExploreGrid::borderEdges(4, tablet), E::bottom | E::right);
    EXPECT_EQ(ExploreGrid::borderEdges(5, tablet), E::Edges(E::bottom));

    // A tablet's window made narrower than a tablet: one column, as on a phone, whose tiles
    // have room for the courses' names.
    const DeviceProfile narrow = DeviceProfile::tablet(600, 480);
    EXPECT_EQ(ExploreGrid::tileSize(600, narrow), QSizeF(600, 105));
    EXPECT_EQ(ExploreGrid::borderEdges(0, narrow), E::Edges(E::bottom));
}

TEST(ExploreGridTest, TheCarouselIsTallerOffPhones) {
    EXPECT_EQ(ExploreGrid::featuredViewHeight(DeviceProfile::phone()), 158);
    EXPECT_EQ(ExploreGrid::featuredViewHeight(DeviceProfile::phone(320, 480)), 158);
    EXPECT_EQ(ExploreGrid::featuredViewHeight(DeviceProfile::tablet()), 229);
}
