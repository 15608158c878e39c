#include "core/app/OnboardingAnimations.h"

#include "core/style/Device.h"

#include <initializer_list>
#include <utility>

namespace quillo {

namespace {

using View = OnboardingAnimations::View;
using Rule = OnboardingAnimations::Placement::Rule;

// The gap between the stacked lesson pictures.
constexpr double spacing = 10;
constexpr double logoTop = 60;
constexpr double pageControlBottom = 10;
constexpr double labelBottom = 60;
constexpr double label3Top = 32;
constexpr double label3TopOnSmallPhone = 16;

// Page keyframes at the given pages with times equal to them: the view stands still on screen
// from the first to the last and then travels with the last page.
Keyframes stillFrom(double first, double last) {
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

struct Box {
    double verticalOffset;
    // pages at the times -1, 0, 1, 2 and 3
    std::array<double, 5> phonePages;
    std::array<double, 5> tabletPages;
};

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
    const auto set = [this](View view, ViewKeyframes keyframes, Placement placement) {
        m_keyframes[std::size_t(view)] = std::move(keyframes);
        m_placements[std::size_t(view)] = placement;
    };

    set(View::pageControl, {stillFrom(-1, 3), track({{-1, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 0}}), {}},
        {Rule::bottomAboveContentBottom, pageControlBottom});
    const Keyframes fadingOut = track({{0, 1}, {1, 0}});
    set(View::logo, {stillFrom(-1, 1), fadingOut, {}}, {Rule::topBelowContentTop, logoTop});
    set(View::iPhone, {stillFrom(-1, 1), fadingOut, {}}, {Rule::centreOnContentCentre, 0});

    set(View::screen1, {stillFrom(-1, 2), {}, growingScale()}, {Rule::centreOnScreen1Constant});
    set(View::screen2, {stillFrom(-1, 2), {}, growingScale()},
        {Rule::topBelowView, spacing, View::screen1});
    set(View::keyboard, {stillFrom(-1, 2), track({{0, 0}, {1, 1}, {2, 0}}), growingScale()},
        {Rule::topBelowView, spacing, View::screen2});
    const Keyframes fadingIn = track({{1, 0}, {2, 1}});
    set(View::output, {stillFrom(-1, 2), fadingIn, {}},
        {Rule::topBelowView, spacing, View::screen2});
    set(View::visibleIf, {stillFrom(-1, 2), fadingIn, {}},
        {Rule::topBelowView, spacing, View::output});
    m_screen1CenterMultiplier = track({{0, 1.0}, {1, 0.6}});

    for (int index = 0; index < 3; ++index) {
        set(label(index), {track({{index, index}}), {}, {}},
            {Rule::bottomAboveContentBottom, labelBottom});
    }
    set(View::label3, {track({{3, 3}}), {}, {}}, {Rule::topBelowContentTop, label3Top});
    followDeviceHeight(device);

    const bool phone = Device::iPhone(device);
    for (int number = 1; number <= boxCount; ++number) {
        const Box& b = boxes[std::size_t(number - 1)];
        const std::array<double, 5>& pages = phone ? b.phonePages : b.tabletPages;
        Keyframes pageTrack;
        for (std::size_t i = 0; i < pages.size(); ++i)
            pageTrack.addKeyframe(double(i) - 1, pages[i]);
        set(box(number), {pageTrack, {}, {}}, {Rule::centreOnContentCentre, b.verticalOffset});
    }
}

void OnboardingAnimations::followDeviceHeight(const DeviceProfile& device) {
    const bool smallPhone = Device::iPhone4S(device);
    for (int index = 0; index < 3; ++index)
        m_hidden[std::size_t(label(index))] = smallPhone;
    m_placements[std::size_t(View::label3)].offset = smallPhone ? label3TopOnSmallPhone : label3Top;
}

OnboardingAnimations::Heights OnboardingAnimations::tops(double contentHeight,
                                                         const Heights& heights,
                                                         double screen1CenterY) const {
    Heights tops{};
    // A view placed below another comes after it in View's order.
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const Placement& p = m_placements[i];
        switch (p.rule) {
        case Rule::topBelowContentTop:
            tops[i] = p.offset;
            break;
        case Rule::bottomAboveContentBottom:
            tops[i] = contentHeight - p.offset - heights[i];
            break;
        case Rule::centreOnContentCentre:
            tops[i] = contentHeight / 2 + p.offset - heights[i] / 2;
            break;
        case Rule::topBelowView: {
            const auto above = std::size_t(p.reference);
            tops[i] = tops[above] + heights[above] + p.offset;
            break;
        }
        case Rule::centreOnScreen1Constant:
            tops[i] = screen1CenterY - heights[i] / 2;
            break;
        }
    }
    return tops;
}

} // namespace quillo
