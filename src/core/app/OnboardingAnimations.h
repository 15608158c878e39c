#pragma once

#include "core/style/DeviceProfile.h"
#include "core/style/Keyframes.h"

#include <QSizeF>

#include <array>

namespace quillo {

// The onboarding's introduction as data: for every picture, label and the page dots, the
// keyframes that move, fade and scale it as the surface pages (time = offset in page widths), and
// the rule that places it vertically in the content view (whose top is the screen's top and whose
// height is the screen's). The screen creates the views, hands each its tracks to the paging
// surface's animator and lays them out with tops().
//
// Device classes are read from the profile given at construction: the boxes take the phone column
// of their page table on a phone and the tablet column elsewhere. What the content's height
// allows is chosen by fit(), anew for every height: the pictures shrink, or the sentences of the
// first three pages hide, by the room there is.
class OnboardingAnimations {
public:
    // Ordered so that a view placed below another comes after it.
    enum class View {
        pageControl,
        logo,
        iPhone,
        screen1,
        screen2,
        keyboard,
        output,
        visibleIf,
        label0,
        label1,
        label2,
        label3,
        box1,
        box2,
        box3,
        box4,
        box5,
        box6,
        box7,
        box8,
        box9,
        box10,
        box11,
    };
    static constexpr int viewCount = int(View::box11) + 1;
    static constexpr int labelCount = 4;
    static constexpr int boxCount = 11;
    // index 0 to 3
    static View label(int index) { return View(int(View::label0) + index); }
    // number 1 to 11
    static View box(int number) { return View(int(View::box1) + number - 1); }

    // How a view's top follows from the content and the views above it.
    struct Placement {
        enum class Rule {
            topBelowContentTop,       // top = offset
            bottomAboveContentBottom, // bottom = content height - offset
            centreOnContentCentre,    // centre = content height / 2 + offset
            topBelowView,             // top = the reference view's bottom + offset
            // centre = the constant the screen1 multiplier track gives (first text box only)
            centreOnScreen1Constant,
        };
        Rule rule = Rule::topBelowContentTop;
        double offset = 0;
        View reference = View::pageControl;

        bool operator==(const Placement&) const = default;
    };

    static constexpr QSizeF pageControlSize{320, 40};
    // Labels are as wide as the screen less this.
    static constexpr double labelWidthInset = 32;

    // Points kept between the pictures of a page and what lies above and below them: the logo,
    // the page's sentence or the dots.
    static constexpr double pictureGap = 10;
    // With their sentences the phone look's pictures shrink to this share of their size at the
    // least; with less room the sentences hide. The tablet's pictures are the phone's at twice
    // the size and may shrink to half the share.
    static constexpr double smallestPhoneScaleWithSentences = 0.85;

    explicit OnboardingAnimations(const DeviceProfile& device = DeviceProfile::current());

    const ViewKeyframes& keyframes(View view) const { return m_keyframes[std::size_t(view)]; }
    const Placement& placement(View view) const { return m_placements[std::size_t(view)]; }

    // The multiplier of the first text box's centre-Y constant, with the content view as the
    // reference: its centre starts at half the content's height and rises to 30 % of it.
    const Keyframes& screen1CenterMultiplier() const { return m_screen1CenterMultiplier; }

    using Heights = std::array<double, viewCount>;

    // How the introduction fits a content's height.
    struct Fit {
        // The pictures' share of their own size; their offsets and the gaps between them follow.
        double pictureScale = 1;
        // Whether labels 0 to 2 show; when they hide, label 3 sits nearer the top.
        bool sentencesShown = true;

        bool operator==(const Fit&) const = default;
    };
    // The largest picture scale, at most 1, at which on each of the first three pages the
    // pictures shown there lie below the logo and above the page's sentence, or above the dots
    // when the sentences hide, each pictureGap apart; from the content's height and each view's
    // own height (a label's at its width). The sentences hide where they would leave the
    // pictures smaller than their smallest share.
    Fit fit(double contentHeight, const Heights& ownHeights) const;

    // The top of every view in the content, from the content's height, each view's height (by
    // View, the pictures' at the fit's scale), the current constant of the first text box's
    // centre and the fit.
    Heights tops(double contentHeight, const Heights& heights, double screen1CenterY,
                 const Fit& fit) const;

private:
    std::array<ViewKeyframes, viewCount> m_keyframes;
    std::array<Placement, viewCount> m_placements;
    Keyframes m_screen1CenterMultiplier;
    double m_smallestScaleWithSentences = smallestPhoneScaleWithSentences;
};

} // namespace quillo
