#pragma once

#include "core/style/DeviceProfile.h"
#include "core/style/EdgeBorder.h"

#include <QSizeF>

namespace quillo {

class LMRTutorial;

// The rules of the explore grid: what a course's tile shows, what choosing a course does, and
// the tiles' sizes and borders by device class.
class ExploreGrid {
public:
    // What a tile shows at its right end.
    enum class Accessory {
        none,           // the application's own course, available and not a favourite
        checkmark,      // a favourite, whatever its availability
        comingSoon,     // not available yet
        openTavoButton, // any other available course: open or download the sibling application
    };
    // What choosing a course does, whatever its availability: a tile that cannot be chosen is
    // one that isSelectable() rules out, while a featured card can always be.
    enum class Selection {
        selectFirstTab,          // the application's own course: its chapter list is there
        offerSiblingApplication, // every other course
    };

    static constexpr double padTileHeight = 105;
    static constexpr double phoneTileHeight = 78;
    static constexpr double padFeaturedViewHeight = 229;
    static constexpr double phoneFeaturedViewHeight = 158;
    static constexpr double borderWidth = 0.5;

    static Accessory accessoryFor(const LMRTutorial& tutorial, bool favorite);
    static Selection selectionFor(const LMRTutorial& tutorial);
    // Whether the tile highlights and reacts to a tap: only an available course's.
    static bool isSelectable(const LMRTutorial& tutorial);

    // Below this width a tablet's grid has one column: two would cut the courses' names.
    static constexpr double twoColumnsWidth = 768;

    // Two columns on a tablet at least twoColumnsWidth wide, one otherwise.
    static int columns(const DeviceProfile& profile = DeviceProfile::current());
    // A tile is as wide as one column of the grid.
    static QSizeF tileSize(double gridWidth,
                           const DeviceProfile& profile = DeviceProfile::current());
    // The carousel above the tiles.
    static double featuredViewHeight(const DeviceProfile& profile = DeviceProfile::current());
    // Every tile has a bottom line; in two columns the left column's tiles also a right one, so
    // the two columns are split by a single line.
    static EdgeBorder::Edges borderEdges(qsizetype index,
                                         const DeviceProfile& profile = DeviceProfile::current());
};

} // namespace quillo
