/*
 * Builds the introduction's keyframe and placement tables once per device, then answers layout
 * questions from them. tops() places every view in one top-down pass in View order. fit() finds
 * the largest picture scale that keeps the pictures of pages 0 to 2 clear of the logo and of the
 * sentence or the dots. Every top is linear in the picture scale, so fit() lays each page out only
 * at scale 0 and scale 1 and solves for the limit instead of searching.
 */
#include "core/app/OnboardingAnimations.h"

#include "core/style/Device.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace quillo {

namespace {

using View = OnboardingAnimations::View;
using Rule = OnboardingAnimations::Placement::Rule;

// The gap between the stacked lesson pictures.
constexpr double spacing = 10;
// Distances in points from the content's top or bottom, used by the placements below.
constexpr double logoTop = 60;
constexpr double pageControlBottom = 10;
constexpr double labelBottom = 60;
constexpr double label3Top = 32;
// Label 3's top when labels 0 to 2 are hidden; it is smaller than label3Top, so the label moves
// up.
constexpr double label3TopWithoutSentences = 16;

// Page keyframes at the given pages with times equal to them: the view stands still on screen
// from the first to the last and then travels with the last page.
Keyframes stillFrom(double first, double last) {
    // The loop steps by whole pages: stillFrom(-1, 2) adds keyframes at -1, 0, 1 and 2, each with
    // a value equal to its time.
    Keyframes pages;
    for (double page = first; page <= last; ++page)
        pages.addKeyframe(page, page);
    return pages;
}

Keyframes track(std::initializer_list<std::pair<double, double>> timesAndValues) {
    Keyframes keyframes;
    for (const auto& [time, value] : timesAndValues)
        keyframes.addKeyframe(time, value);
    return keyframes;
}

// 70 % at page 0, growing with ease-in to full size at page 1.
Keyframes growingScale() {
    Keyframes scale;
    scale.addKeyframe(0, 0.7, KeyframeEasing::easeInQuadratic);
    scale.addKeyframe(1, 1.0);
    return scale;
}

bool isPicture(View view) {
    // Everything except the page dots and the four labels counts as a picture, the logo included,
    // so its height and offset scale with the fit.
    return view != View::pageControl && (view < View::label0 || view > View::label3);
}

struct Box {
    // The box's centre distance from the content's centre at picture scale 1; tops() multiplies it
    // by the scale.
    double verticalOffset;
    // pages at the times -1, 0, 1, 2 and 3
    std::array<double, 5> phonePages;
    std::array<double, 5> tabletPages;
};

// Row n-1 holds box n.
constexpr std::array<Box, OnboardingAnimations::boxCount> boxes{{
    {-102, {-2.4, -0.4, 1.5, 4.0, 5.0}, {-2.4, -0.6, 1.5, 4.0, 5.0}},
    {-102, {-1.9, 0.1, 3.1, 4.1, 5.1}, {-1.9, 0.4, 3.1, 4.1, 5.1}},
    {-102, {-1.3, 0.6, 3.1, 4.1, 5.1}, {-1.3, 0.5, 3.1, 4.1, 5.1}},
    {-51, {-1.8, -0.64, 0.12, 1.4, 1.5}, {-1.8, -0.5, 0.2, 1.4, 1.5}},
    {-51, {-2, 0.5, 1.9, 4.3, 5.3}, {-2, 0.5, 1.9, 4.3, 5.3}},
    {0, {-1.1, -0.3, 0.46, 0.7, -2.7}, {-1.1, -0.3, 0.46, 0.7, -2.7}},
    {0, {-1, 0.31, 2.3, 3.3, 5.3}, {-1, 0.31, 2.3, 3.3, 5.3}},
    {51, {-1.0, -0.35, 0.45, 1.2, 1.3}, {-1.0, -0.35, 0.45, 1.2, 1.3}},
    {51, {-1, 0.3, 1.8, 3.3, 5.3}, {-1, 0.45, 1.8, 3.3, 5.3}},
    {102, {-0.6, -0.35, 0.5, 1.0, 0.0}, {-0.6, -0.15, 0.5, 1.0, 0.0}},
    {102, {-1, 0.3, 1.5, 2.65, 5.3}, {-1, 0.25, 1.5, 2.65, 5.3}},
}};

} // namespace

OnboardingAnimations::OnboardingAnimations(const DeviceProfile& device) {
    // Stores a view's tracks and placement at the view's index. Every one of the views is set once
    // below, so no entry keeps its default.
    const auto set = [this](View view, ViewKeyframes keyframes, Placement placement) {
        m_keyframes[std::size_t(view)] = std::move(keyframes);
        m_placements[std::size_t(view)] = placement;
    };

    set(View::pageControl, {stillFrom(-1, 3), track({{-1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 0}}), {}},
        {Rule::bottomAboveContentBottom, pageControlBottom});
    // Goes from 1 at time 0 to 0 at time 1; shared by the logo and the iPhone.
    const Keyframes fadingOut = track({{0, 1}, {1, 0}});
    set(View::logo, {stillFrom(-1, 1), fadingOut, {}}, {Rule::topBelowContentTop, logoTop});
    set(View::iPhone, {stillFrom(-1, 1), fadingOut, {}}, {Rule::centreOnContentCentre, 0});

    set(View::screen1, {stillFrom(-1, 2), {}, growingScale()}, {Rule::centreOnScreen1Constant});
    set(View::screen2, {stillFrom(-1, 2), {}, growingScale()},
        {Rule::topBelowView, spacing, View::screen1});
    set(View::keyboard, {stillFrom(-1, 2), track({{0, 0}, {1, 1}, {2, 0}}), growingScale()},
        {Rule::topBelowView, spacing, View::screen2});
    // Goes from 0 at time 1 to 1 at time 2, for the output and visibleIf pictures.
    const Keyframes fadingIn = track({{1, 0}, {2, 1}});
    set(View::output, {stillFrom(-1, 2), fadingIn, {}},
        {Rule::topBelowView, spacing, View::screen2});
    set(View::visibleIf, {stillFrom(-1, 2), fadingIn, {}},
        {Rule::topBelowView, spacing, View::output});
    // 1.0 at page 0 and 0.6 at page 1; fit() turns it into the first text box's centre through
    // Keyframes::multipliedConstant.
    m_screen1CenterMultiplier = track({{0, 1.0}, {1, 0.6}});

    // Labels 0 to 2 each get a single page keyframe equal to their own index, and no alpha or
    // scale track.
    for (int index = 0; index < 3; ++index) {
        set(label(index), {track({{index, index}}), {}, {}},
            {Rule::bottomAboveContentBottom, labelBottom});
    }
    set(View::label3, {track({{3, 3}}), {}, {}}, {Rule::topBelowContentTop, label3Top});

    // On a non-phone device the pictures may shrink to 0.85 / 2 = 0.425 of their size before fit()
    // hides the sentences.
    const bool phone = Device::iPhone(device);
    if (!phone)
        m_smallestScaleWithSentences = smallestPhoneScaleWithSentences / 2;
    // Each box's five page values sit at the times -1 to 3. For example, box 1 on a phone gets the
    // value -0.4 at time 0.
    for (int number = 1; number <= boxCount; ++number) {
        const Box& b = boxes[std::size_t(number - 1)];
        const std::array<double, 5>& pages = phone ? b.phonePages : b.tabletPages;
        Keyframes pageTrack;
        for (std::size_t i = 0; i < pages.size(); ++i)
            pageTrack.addKeyframe(double(i) - 1, pages[i]);
        set(box(number), {pageTrack, {}, {}}, {Rule::centreOnContentCentre, b.verticalOffset});
    }
}

OnboardingAnimations::Fit OnboardingAnimations::fit(double contentHeight,
                                                    const Heights& ownHeights) const {
    // Heights at picture scale 0: every picture's height is zeroed, while the labels and dots keep
    // theirs.
    const Heights& whole = ownHeights;
    Heights none = ownHeights;
    for (std::size_t i = 0; i < none.size(); ++i) {
        if (isPicture(View(i)))
            none[i] = 0;
    }
    // Starts at 1 and only ever lowers the scale, so the result is the tightest limit over pages 0
    // to 2, clamped at 0.
    const auto largestScale = [&](bool sentencesShown) {
        double scale = 1;
        for (int page = 0; page < 3; ++page) {
            const auto shown = [&](View view) {
                const ViewKeyframes& k = keyframes(view);
                // A view counts as on page p when it has no alpha track or is visible at p, and
                // its page track puts it within half a page of p.
                return (k.alpha.isEmpty() || k.alpha.valueAt(page) > 0) &&
                       std::abs(k.page.valueAt(page) - page) <= 0.5;
            };
            // The first text box's centre for this page, which is the same at both scales.
            const double centreY = Keyframes::multipliedConstant(
                m_screen1CenterMultiplier.valueAt(page), 0, contentHeight);
            // Every edge moves in proportion to the picture scale: it is known from the edges at
            // the scales 0 and 1.
            const Heights topsAtNone = tops(contentHeight, none, centreY, Fit{0, true});
            const Heights topsAtWhole = tops(contentHeight, whole, centreY, Fit{1, true});
            struct Edge {
                double atNone;
                double atWhole;
            };
            const auto top = [&](View view) {
                const auto i = std::size_t(view);
                return Edge{topsAtNone[i], topsAtWhole[i]};
            };
            const auto bottom = [&](View view) {
                const auto i = std::size_t(view);
                return Edge{topsAtNone[i] + none[i], topsAtWhole[i] + whole[i]};
            };
            // Keeps the upper edge pictureGap above the lower one.
            const auto keepApart = [&](Edge upper, Edge lower) {
                // room is the space left at scale 0 once pictureGap is kept. closing is how much
                // faster, per unit of scale, the upper edge moves down than the lower one. For
                // example, room 100 and closing 200 cap the scale at 0.5. If the edges do not
                // close and room is already negative, no scale fits, so the result is 0.
                const double room = lower.atNone - upper.atNone - pictureGap;
                const double closing =
                    (upper.atWhole - upper.atNone) - (lower.atWhole - lower.atNone);
                if (closing > 0)
                    scale = std::min(scale, room / closing);
                else if (room < 0)
                    scale = 0;
            };
            // With sentences, the lower bound is the current page's label; without them, it is the
            // page dots.
            const View below = sentencesShown ? label(page) : View::pageControl;
            for (int index = 0; index < viewCount; ++index) {
                const View view = View(index);
                // Labels and dots are never checked themselves, and the logo serves only as an
                // upper bound; pictures not shown on the page impose nothing.
                if (!isPicture(view) || view == View::logo || !shown(view))
                    continue;
                // The logo limits a picture only on pages where the logo itself counts as shown.
                if (shown(View::logo))
                    keepApart(bottom(View::logo), top(view));
                keepApart(bottom(view), top(below));
            }
        }
        return std::max(scale, 0.0);
    };
    // The sentences stay if the scale reached with them is at least the device's minimum share.
    // Otherwise the pictures are fitted against the dots instead. For example, 0.8 on a phone is
    // below 0.85, so the sentences hide.
    const double withSentences = largestScale(true);
    if (withSentences >= m_smallestScaleWithSentences)
        return {withSentences, true};
    return {largestScale(false), false};
}

OnboardingAnimations::Heights OnboardingAnimations::tops(double contentHeight,
                                                         const Heights& heights,
                                                         double screen1CenterY,
                                                         const Fit& fit) const {
    // A single pass in View order: topBelowView reads the reference's top and height, which the
    // enum order guarantees are already written.
    Heights tops{};
    // A view placed below another comes after it in View's order.
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const Placement& p = m_placements[i];
        // A picture's distance from the centre or from the picture above it shrinks with it.
        const double offset = isPicture(View(i)) ? p.offset * fit.pictureScale : p.offset;
        switch (p.rule) {
        case Rule::topBelowContentTop:
            // This rule uses the unscaled offset, so the logo keeps its distance from the top at
            // any scale. Only label 3 switches to the closer top when the sentences hide.
            tops[i] = View(i) == View::label3 && !fit.sentencesShown ? label3TopWithoutSentences
                                                                     : p.offset;
            break;
        case Rule::bottomAboveContentBottom:
            // For example, the dots with content height 800, offset 10 and height 40 get a top of
            // 750.
            tops[i] = contentHeight - offset - heights[i];
            break;
        case Rule::centreOnContentCentre:
            // For example, box 1 at scale 0.5 (offset -102 becomes -51) with height 60 and content
            // height 800 gets 400 - 51 - 30 = 319.
            tops[i] = contentHeight / 2 + offset - heights[i] / 2;
            break;
        case Rule::topBelowView: {
            const auto above = std::size_t(p.reference);
            tops[i] = tops[above] + heights[above] + offset;
            break;
        }
        case Rule::centreOnScreen1Constant:
            // The placement's offset is ignored here; the centre comes entirely from the caller's
            // screen1CenterY.
            tops[i] = screen1CenterY - heights[i] / 2;
            break;
        }
    }
    return tops;
}

} // namespace quillo
