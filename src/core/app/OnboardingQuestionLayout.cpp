/*
 * Computes, in points, the frames of the onboarding question pages from the view size, the
 * measured text heights and the device profile. centredAcross is the shared rule: a width capped
 * to the view less its margins, centred across the whole view. The experience page is built from
 * the bottom up: buttons, then the question above them, then a picture area filling what remains
 * under the heading. Grid pages put a heading over a grid that is centred vertically in the space
 * below it. The small getters give sizes by device class.
 */
#include "core/app/OnboardingQuestionLayout.h"

#include "core/constants/UIConstants.h"
#include "core/style/Device.h"

#include <algorithm>

namespace quillo {

namespace {
// A frame of that width (no wider than the view within its margins), centred across the view.
QRectF centredAcross(double width, double top, double height, QSizeF view,
                     const QMarginsF& margins) {
    // Clamped at zero so that margins wider than the view still give a zero width rather than a
    // negative one.
    const double usable = std::max(0.0, view.width() - margins.left() - margins.right());
    const double w = std::min(width, usable);
    // Centred on the full view width, not between the margins. For example, a view 375 wide with
    // margins of 16 and a requested 600 gives w = 343 at x = 16.
    return {(view.width() - w) / 2, top, w, height};
}
} // namespace

QString OnboardingQuestionLayout::experienceImageName(const P& p) {
    return Device::iPad(p) ? QStringLiteral("iPad-experience-icon")
                           : QStringLiteral("experience-icon");
}

OnboardingQuestionLayout::ExperienceFrames
OnboardingQuestionLayout::experienceFrames(QSizeF view, double titleHeight, double questionHeight,
                                           const P& p) {
    const QMarginsF margins = UIConstants::layoutMargins(p);
    ExperienceFrames frames;
    frames.title =
        centredAcross(UIConstants::contentWidth(p), experienceTitleTop, titleHeight, view, margins);
    // The button row is anchored to the bottom. For a view 800 high its top is 800 - 50 - 52 =
    // 698.
    const QRectF buttons =
        centredAcross(UIConstants::contentWidth(p), view.height() - buttonsBottom - buttonHeight,
                      buttonHeight, view, margins);
    // Two buttons share the row with buttonGap between them. A row 343 wide gives each button
    // 159.5; "No" is flush left and "Yes" flush right.
    const double buttonWidth = std::max(0.0, (buttons.width() - buttonGap) / 2);
    frames.noButton = QRectF(buttons.left(), buttons.top(), buttonWidth, buttonHeight);
    frames.yesButton =
        QRectF(buttons.right() - buttonWidth, buttons.top(), buttonWidth, buttonHeight);
    // The question sits questionToButtons above the buttons, so its frame depends on the button
    // row computed first.
    frames.question = centredAcross(UIConstants::pageContentWidth(p),
                                    buttons.top() - questionToButtons - questionHeight,
                                    questionHeight, view, margins);
    const double areaTop = frames.title.bottom() + pictureSpacing;
    const double areaBottom = frames.question.top() - pictureSpacing;
    // The picture area fills the gap between the heading and the question. When they overlap, its
    // height clamps to zero instead of going negative.
    frames.pictureArea = QRectF(margins.left(), areaTop,
                                std::max(0.0, view.width() - margins.left() - margins.right()),
                                std::max(0.0, areaBottom - areaTop));
    return frames;
}

QRectF OnboardingQuestionLayout::pictureFrame(const QRectF& area, QSizeF picture) {
    if (picture.isEmpty())
        return {};
    // expandedTo keeps the target size non-negative when the area is smaller than the two
    // container margins. The picture is only ever shrunk, never enlarged.
    const QRectF inside =
        area.marginsRemoved({containerMargin, containerMargin, containerMargin, containerMargin});
    QSizeF size = picture;
    if (size.width() > inside.width() || size.height() > inside.height())
        size = picture.scaled(inside.size().expandedTo({0, 0}), Qt::KeepAspectRatio);
    return {inside.center().x() - size.width() / 2, inside.center().y() - size.height() / 2,
            size.width(), size.height()};
}

OnboardingQuestionLayout::GridPage OnboardingQuestionLayout::goalPage(const P& p) {
    GridPage page;
    page.titleTop = Device::iPhone(p) ? 50 : 80;
    page.gridGap = Device::iPhoneNarrow(p) ? 25 : 50;
    page.itemSpacing = Device::iPhone(p) ? 45 : 60;
    // Two goal cells with one gap between them: 2 × 120 + 45 = 285 on phones, 300 elsewhere.
    page.gridWidth = 2 * goalCellSize.width() + page.itemSpacing;
    return page;
}

OnboardingQuestionLayout::GridPage OnboardingQuestionLayout::courseSelectionPage(const P& p) {
    GridPage page;
    page.titleTop = Device::iPhone(p) ? 50 : 80;
    page.gridGap = Device::iPhone(p) ? 25 : 50;
    page.itemSpacing = Device::iPad(p) ? 20 : 16;
    page.gridWidth = UIConstants::pageContentWidth(p);
    return page;
}

OnboardingQuestionLayout::GridFrames
OnboardingQuestionLayout::gridPageFrames(const GridPage& page, QSizeF view, double titleHeight,
                                         std::optional<double> contentHeight, const P& p) {
    const QMarginsF margins = UIConstants::layoutMargins(p);
    GridFrames frames;
    frames.title =
        centredAcross(UIConstants::contentWidth(p), page.titleTop, titleHeight, view, margins);
    const double areaTop = frames.title.bottom() + page.gridGap;
    const double areaBottom = view.height() - margins.bottom();
    const QMarginsF inner{containerMargin, containerMargin, containerMargin, containerMargin};
    // Both container margins come off the area's height. For example, an area from 180 to 780
    // leaves 584.
    const double available = std::max(0.0, areaBottom - areaTop - 2 * containerMargin);
    const double height = std::min(contentHeight.value_or(emptyGridHeight), available);
    // Centres the grid in the full area. With 400 of content in that area, height = 400 and top =
    // 180 + (600 - 400) / 2 = 280.
    const double top = areaTop + (areaBottom - areaTop - height) / 2;
    // Passes the container margins, not the page's layout margins, so the grid may be up to the
    // view width less 16.
    frames.grid = centredAcross(page.gridWidth, top, height, view, inner);
    return frames;
}

double OnboardingQuestionLayout::goalTitleFontSize(const P& p) {
    return Device::iPhoneNarrow(p) ? 16 : 18;
}

double OnboardingQuestionLayout::taskPictureSide(const P& p) {
    return Device::iPhoneNarrow(p) ? 100 : 120;
}

double OnboardingQuestionLayout::taskTitleFontSize(const P& p) {
    return Device::iPhoneNarrow(p) ? 14 : 16;
}

QMarginsF OnboardingQuestionLayout::capsuleInsets(const P& p) {
    return Device::iPhone(p) ? QMarginsF(24, 8, 24, 8) : QMarginsF(32, 12, 32, 12);
}

double OnboardingQuestionLayout::capsuleTextWidth(double gridWidth, const P& p) {
    const QMarginsF insets = capsuleInsets(p);
    return std::max(0.0, gridWidth - insets.left() - insets.right());
}

QSizeF OnboardingQuestionLayout::capsuleSize(QSizeF measuredTitle, const P& p) {
    const QMarginsF insets = capsuleInsets(p);
    // Adds the insets to the measured title. A 100 × 20 title on a phone gives a 148 × 36 capsule.
    return {measuredTitle.width() + insets.left() + insets.right(),
            measuredTitle.height() + insets.top() + insets.bottom()};
}

} // namespace quillo
