#pragma once

#include "core/style/DeviceProfile.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace quillo {

// Where the views of the onboarding's question pages lie, in points, and their sizes by device
// class: the previous-experience page (heading, picture, question, "No" and "Yes"), the goal page
// and the course selection page (each a heading over a centred grid), the goal tiles and the
// course capsules, and the task button that looks like a goal tile. The pages measure their
// texts and place their views at these frames.
class OnboardingQuestionLayout {
public:
    using P = DeviceProfile;

    // The default margins of a plain container view, which the pages keep their content within.
    static constexpr double containerMargin = 8;

    // The previous-experience page, from the top: the heading, the picture area, the question
    // and the row of the two answer buttons, "No" on the left.
    static constexpr double experienceTitleTop = 32;
    static constexpr double pictureSpacing = 20;
    static constexpr double questionToButtons = 30;
    static constexpr double buttonsBottom = 50;
    static constexpr double buttonHeight = 52;
    static constexpr double buttonGap = 24;
    static constexpr double answerFontSize = 18;
    static QString experienceImageName(const P& p = P::current());
    struct ExperienceFrames {
        QRectF title;
        // The picture is centred in it (pictureFrame).
        QRectF pictureArea;
        QRectF question;
        QRectF noButton;
        QRectF yesButton;
    };
    // The heading is measured at UIConstants::contentWidth, the question at pageContentWidth;
    // every view stays within the page's layout margins.
    static ExperienceFrames experienceFrames(QSizeF view, double titleHeight, double questionHeight,
                                             const P& p = P::current());
    // The picture at its own size, centred inside the area's container margins; a picture larger
    // than that shrinks to fit, keeping its proportions. An empty picture gives an empty frame.
    static QRectF pictureFrame(const QRectF& area, QSizeF picture);

    // A heading over a grid: the heading `titleTop` below the page's top, the area holding the
    // grid `gridGap` below the heading, down to the page's bottom margin, and the grid centred in
    // that area, `gridWidth` wide, its tiles `itemSpacing` apart across and down.
    struct GridPage {
        double titleTop = 0;
        double gridGap = 0;
        double gridWidth = 0;
        double itemSpacing = 0;
    };
    // Tiles 120 by 180, two to a row; 45 apart on phones and 60 on tablets; the grid 50 below
    // the heading, 25 on a 320-point-wide phone.
    static GridPage goalPage(const P& p = P::current());
    // Capsules 16 apart on phones and 20 on tablets, in a grid of the page content width; the grid
    // 25 below the heading on phones and 50 on tablets.
    static GridPage courseSelectionPage(const P& p = P::current());
    static constexpr QSizeF goalCellSize{120, 180};
    // The grid's height while it shows no tile.
    static constexpr double emptyGridHeight = 300;
    struct GridFrames {
        QRectF title;
        QRectF grid;
    };
    // The heading is measured at UIConstants::contentWidth. The grid is as high as its content
    // (emptyGridHeight without any), but no higher than its area less the container margins,
    // where it scrolls instead; no grid is wider than that area less the margins either.
    static GridFrames gridPageFrames(const GridPage& page, QSizeF view, double titleHeight,
                                     std::optional<double> contentHeight,
                                     const P& p = P::current());

    // The look that a goal tile and the task button share: a square picture with a border and
    // rounded corners, and up to two lines of title under it.
    static constexpr double tileBorderWidth = 3;
    static constexpr double tileCornerRadius = 8;
    static constexpr double tileTitleSpacing = 8;
    static constexpr int tileTitleLines = 2;
    // A goal tile's title: 18 points, 16 on a 320-point-wide phone.
    static double goalTitleFontSize(const P& p = P::current());
    // The task button's picture side (120, 100 on a 320-point-wide phone) and title size (16,
    // 14 there).
    static double taskPictureSide(const P& p = P::current());
    static double taskTitleFontSize(const P& p = P::current());

    // A course capsule: its title in the medium face at 16 points, wrapped at the grid's width
    // less the horizontal insets, and the insets around it (24 and 8 on phones, 32 and 12
    // elsewhere); the corners are rounded by half the height.
    static constexpr double capsuleFontSize = 16;
    static QMarginsF capsuleInsets(const P& p = P::current());
    static double capsuleTextWidth(double gridWidth, const P& p = P::current());
    static QSizeF capsuleSize(QSizeF measuredTitle, const P& p = P::current());
};

} // namespace quillo
