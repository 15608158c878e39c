/*
 * Computes the chapter-end frames from device metrics and measured sizes. metrics picks the tablet
 * or phone table and then adjusts the image top for narrow phones and the feedback spacing for the
 * two tall phones. frames stacks the column top to bottom, each view's top taken from the bottom
 * of the one above, then lays out the feedback block and the chosen-button animation inside it.
 * The banner functions place the banner against the view's bottom edge and stack its three parts.
 * Nothing keeps state, so frames can be asked for again at every step of a button's animation.
 */
#include "core/app/ChapterEndLayout.h"

#include "core/constants/UIConstants.h"

#include "core/style/Device.h"

#include <algorithm>

namespace quillo {

namespace {
struct DeviceMetrics {
    double imageTop;
    double buttonSize;
    double buttonSpacing;
    double titleFontSize;
    double enjoyFontSize;
};
// Fields in order: image top, button size, button spacing, title and enjoy font sizes; the tablet
// row serves every idiom but the phone.
constexpr DeviceMetrics tabletMetrics{40, 92, 54, 32, 20};
constexpr DeviceMetrics phoneMetrics{30, 72, 30, 24, 14};
constexpr double narrowPhoneImageTop = 12;
constexpr double tallPhoneFeedbackSpacing = 32;

// A rectangle of that size centred horizontally in `width`, with its top at `top`.
QRectF centred(double width, QSizeF size, double top) {
    // A width of 375 and a 300-wide size give x = 37.5; a size wider than the width gets a
    // negative x.
    return {(width - size.width()) / 2, top, size.width(), size.height()};
}

// The size kept within the side margins of a container of that width.
QSizeF withinMargins(QSizeF size, double width) {
    // Clamped at zero so a very narrow banner yields a zero width rather than a negative one; a
    // width of 300 leaves 284.
    const double available = std::max(0.0, width - 2 * ChapterEndLayout::containerMargin);
    return {std::min(size.width(), available), size.height()};
}

QRectF interpolated(const QRectF& from, const QRectF& to, double progress) {
    // Linear blend: progress 0 gives `from`, 1 gives `to`, 0.5 the halfway rectangle.
    const auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}
} // namespace

ChapterEndLayout::Metrics ChapterEndLayout::metrics(const DeviceProfile& profile) {
    const bool phone = Device::iPhone(profile);
    const DeviceMetrics& device = phone ? phoneMetrics : tabletMetrics;
    Metrics metrics;
    metrics.contentWidth = UIConstants::pageContentWidth(profile);
    // The narrow phone's top replaces the phone table's 30.
    metrics.imageTop = Device::iPhoneNarrow(profile) ? narrowPhoneImageTop : device.imageTop;
    metrics.feedbackSpacing = Device::iPhone7(profile) || Device::iPhone7Plus(profile)
                                  ? tallPhoneFeedbackSpacing
                                  : spacing;
    metrics.buttonSize = device.buttonSize;
    metrics.buttonSpacing = device.buttonSpacing;
    metrics.titleFontSize = device.titleFontSize;
    metrics.enjoyFontSize = device.enjoyFontSize;
    return metrics;
}

ChapterEndLayout::Frames ChapterEndLayout::frames(const Metrics& metrics, double viewWidth,
                                                  const Measured& measured,
                                                  const std::optional<Choice>& choice) {
    const double column = metrics.contentWidth;
    Frames frames;
    frames.image = centred(viewWidth, measured.image, metrics.imageTop);
    // The background shares the image's bottom edge, so a background taller than the image rises
    // above the image's top.
    frames.background = centred(viewWidth, measured.background,
                                frames.image.bottom() - measured.background.height());
    frames.separatorOne = centred(viewWidth, {column, separatorHeight}, frames.image.bottom());
    frames.title =
        centred(viewWidth, {column, measured.titleHeight}, frames.separatorOne.bottom() + spacing);
    frames.separatorTwo =
        centred(viewWidth, {column, separatorHeight}, frames.title.bottom() + spacing);

    const double button = metrics.buttonSize;
    // The enjoy line spans the column inside the feedback block, one margin down from its top.
    frames.enjoy = QRectF(0, containerMargin, column, measured.enjoyHeight);
    // Phone: 2·8 + 2·72 + 30 = 190 wide and 8·2 + 72 = 88 high; the buttons sit one margin in from
    // each edge.
    const QSizeF row(2 * containerMargin + 2 * button + metrics.buttonSpacing,
                     2 * containerMargin + button);
    frames.buttonRow = centred(column, row, frames.enjoy.bottom() + spacing);
    frames.yes = QRectF(containerMargin, containerMargin, button, button);
    frames.no = QRectF(frames.yes.right() + metrics.buttonSpacing, containerMargin, button, button);
    if (choice) {
        const double side = button * chosenButtonScale;
        // A square 1.25 times the button, centred in the row: on a phone a side of 90 at (50, -1).
        const QRectF middle((row.width() - side) / 2, (row.height() - side) / 2, side, side);
        // Only the chosen button moves; the other keeps its place and fades, reaching opacity 0 at
        // progress 1.
        QRectF& chosen = choice->button == Button::yes ? frames.yes : frames.no;
        chosen = interpolated(chosen, middle, choice->progress);
        (choice->button == Button::yes ? frames.noOpacity : frames.yesOpacity) =
            1 - choice->progress;
    }
    // The block's height runs to the button row's bottom plus one margin, so the row has the same
    // margin below as above.
    frames.feedback = centred(viewWidth, {column, frames.buttonRow.bottom() + containerMargin},
                              frames.separatorTwo.bottom() + metrics.feedbackSpacing);
    // The scrollable height ends exactly at the feedback block's bottom.
    frames.contentSize = QSizeF(viewWidth, frames.feedback.bottom());
    return frames;
}

QRectF ChapterEndLayout::bannerFrame(const Metrics& metrics, QSizeF viewSize, double bannerHeight,
                                     double offset) {
    // A view 800 high with a banner of 150 and offset -150 puts its top at 650, the banner fully
    // shown.
    return centred(viewSize.width(), {metrics.contentWidth, bannerHeight},
                   viewSize.height() + offset);
}

ChapterEndLayout::BannerFrames ChapterEndLayout::bannerFrames(double width, QSizeF instruction,
                                                              QSizeF image, QSizeF title) {
    BannerFrames frames;
    // The instruction starts one margin down; the picture and title follow, each one spacing below
    // the part above.
    frames.instruction = centred(width, withinMargins(instruction, width), containerMargin);
    frames.image =
        centred(width, withinMargins(image, width), frames.instruction.bottom() + spacing);
    frames.title = centred(width, withinMargins(title, width), frames.image.bottom() + spacing);
    // The banner's height closes with one margin under the title, matching the margin above the
    // instruction.
    frames.height = frames.title.bottom() + containerMargin;
    return frames;
}

} // namespace quillo
