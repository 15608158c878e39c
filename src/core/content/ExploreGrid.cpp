/*
 * Decides, per course and device class, what a tile of the explore grid shows, what choosing it
 * does, and how the grid is sized and bordered. The course rules single out the application's own
 * course by comparing its id with GeneralConstants::swiftTutorialID(). The sizing rules all go
 * through columns(), so tile widths and border lines agree on the column count.
 */
#include "core/content/ExploreGrid.h"

#include "core/constants/GeneralConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/style/Device.h"

namespace quillo {

namespace {
bool isOwnCourse(const LMRTutorial& tutorial) {
    return tutorial.tutorialId() == GeneralConstants::swiftTutorialID();
}
} // namespace

ExploreGrid::Accessory ExploreGrid::accessoryFor(const LMRTutorial& tutorial, bool favorite) {
    // Favourite is tested before availability, so an unavailable favourite still shows the
    // checkmark.
    if (favorite)
        return Accessory::checkmark;
    if (!tutorial.isAvailable())
        return Accessory::comingSoon;
    return isOwnCourse(tutorial) ? Accessory::none : Accessory::openTavoButton;
}

ExploreGrid::Selection ExploreGrid::selectionFor(const LMRTutorial& tutorial) {
    return isOwnCourse(tutorial) ? Selection::selectFirstTab : Selection::offerSiblingApplication;
}

bool ExploreGrid::isSelectable(const LMRTutorial& tutorial) {
    return tutorial.isAvailable();
}

int ExploreGrid::columns(const DeviceProfile& profile) {
    return Device::iPad(profile) && profile.width() >= twoColumnsWidth ? 2 : 1;
}

QSizeF ExploreGrid::tileSize(double gridWidth, const DeviceProfile& profile) {
    // On a 1024-point-wide iPad, a 900-point grid gives 450×105 tiles. On a phone a tile takes the
    // whole grid width and is 78 high.
    return {gridWidth / columns(profile), Device::iPad(profile) ? padTileHeight : phoneTileHeight};
}

double ExploreGrid::featuredViewHeight(const DeviceProfile& profile) {
    return Device::iPhone(profile) ? phoneFeaturedViewHeight : padFeaturedViewHeight;
}

EdgeBorder::Edges ExploreGrid::borderEdges(qsizetype index, const DeviceProfile& profile) {
    // In two columns even indexes are the left column: tiles 0 and 2 get a right line too, while 1
    // and 3 get only the bottom one.
    if (columns(profile) == 2 && index % 2 == 0)
        return EdgeBorder::bottom | EdgeBorder::right;
    return EdgeBorder::bottom;
}

} // namespace quillo
