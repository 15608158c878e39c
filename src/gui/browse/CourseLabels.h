#pragma once

#include "core/style/Color.h"
#include "core/style/DeviceProfile.h"
#include "core/style/Font.h"

#include <QSizeF>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace quillo {

// The labels the course screens share: plain-text labels in one font and colour, and the course
// identity of a tile or a row (picture, difficulty above title).
class CourseLabels {
public:
    // The identity's sizes by device class.
    static double nameFontSize(const DeviceProfile& profile = DeviceProfile::current());
    static double difficultyFontSize(const DeviceProfile& profile = DeviceProfile::current());
    static int iconSize(const DeviceProfile& profile = DeviceProfile::current());

    // A plain-text label named for tests; it leaves clicks to the view under it, and a single line
    // too long for it ends in an ellipsis. Without a colour it keeps a label's own.
    static QLabel* plainLabel(const QString& objectName, const Font& font,
                              const std::optional<Color>& color, QWidget* parent);

    // Shows the bundle image drawn at the size (empty when the bundle has none).
    static void setImage(QLabel* label, const QString& imageName, QSizeF size);

    // Text that fits the width in at most `lines` lines (broken between words): the font's size
    // is lowered, down to `minimumPixelSize`, until the label's text fits (FittingLabel's rule).
    static void shrinkToFit(QLabel* label, const Font& font, int width, int minimumPixelSize,
                            int lines = 1);

    // The picture, `iconSize` square, `iconLeft` in and centred vertically in `height`; the
    // difficulty level with the picture's top and the title with its bottom, both `spacing`
    // right of the picture and ending at `right`.
    static void layoutIdentity(QLabel* icon, QLabel* difficulty, QLabel* title, int iconLeft,
                               int iconSize, int spacing, int right, int height);
};

} // namespace quillo
