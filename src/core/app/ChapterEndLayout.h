#pragma once

#include "core/style/DeviceProfile.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace quillo {

// Where the views of the chapter-end screen and of its up-next banner lie, in points. The
// screen measures its views and places them at these frames.
//
// The screen's content is one centred column in a scroll view: the end picture (with its
// background picture sharing its bottom edge), a hairline, the title, a hairline and the
// feedback block (the enjoy question over a row of two square buttons). The content scrolls far
// enough past the feedback block for the banner to leave it uncovered.
class ChapterEndLayout {
public:
    // The platform's default margins of a plain container view.
    static constexpr double containerMargin = 8;
    static constexpr double separatorHeight = 1;
    static constexpr double spacing = 16;
    static constexpr double chosenButtonScale = 1.25;

    struct Metrics {
        // Column width (the page content width) for the hairlines, title, feedback block and
        // banner.
        double contentWidth = 0;
        // The end picture below the top: 40 on a tablet, 12 on a 320-point-wide phone, 30 on
        // other phones.
        double imageTop = 0;
        // Second hairline to feedback block: 32 on the 667- and 736-point-high phones, else 16.
        double feedbackSpacing = 0;
        // Side of the square feedback buttons and the gap between them.
        double buttonSize = 0;
        double buttonSpacing = 0;
        double titleFontSize = 0;
        double enjoyFontSize = 0;
    };
    static Metrics metrics(const DeviceProfile& profile = DeviceProfile::current());

    // The sizes the screen measured; the title's height at the column width.
    struct Measured {
        QSizeF image;
        QSizeF background;
        double titleHeight = 0;
        double enjoyHeight = 0;
    };

    enum class Button { yes, no };
    // A feedback button being chosen: `progress` runs from 0 to 1 over its animation, which
    // enlarges it into the centre of the button row and fades the other one out.
    struct Choice {
        Button button = Button::yes;
        double progress = 1;
    };

    struct Frames {
        // In the scroll view's content.
        QRectF background;
        QRectF image;
        QRectF separatorOne;
        QRectF title;
        QRectF separatorTwo;
        QRectF feedback;
        QSizeF contentSize;
        // In the feedback block.
        QRectF enjoy;
        QRectF buttonRow;
        // In the button row.
        QRectF yes;
        QRectF no;
        double yesOpacity = 1;
        double noOpacity = 1;
    };
    static Frames frames(const Metrics& metrics, double viewWidth, const Measured& measured,
                         const std::optional<Choice>& choice = std::nullopt);

    // The banner, centred at the column width, with its top edge `offset` points from the
    // view's bottom edge: 0 hides it just below, minus its height shows it whole.
    static QRectF bannerFrame(const Metrics& metrics, QSizeF viewSize, double bannerHeight,
                              double offset);

    // Inside the banner of that width: the instruction line, the picture and the title, each
    // centred and kept within the side margins, one under the other.
    struct BannerFrames {
        QRectF instruction;
        QRectF image;
        QRectF title;
        double height = 0;
    };
    static BannerFrames bannerFrames(double width, QSizeF instruction, QSizeF image, QSizeF title);
};

} // namespace quillo
