#pragma once

#include <QString>

namespace quillo {

// What the onboarding's rules need of the pager screen. The screen owns the OnboardingFlow that
// calls it and reports its scrolling, appearance and the answers of its pages to the flow.
class OnboardingView {
public:
    virtual ~OnboardingView() = default;

    // Moves the surface so that `page` (in page widths, counted from 0) is shown, animated or
    // at once. The surface reports the new position back through OnboardingFlow::didScroll, as
    // it does for a learner's scrolling.
    virtual void scrollToPage(double page, bool animated) = 0;
    // Lets or stops the learner moving the surface (drag, wheel, keys and page dots alike).
    virtual void setScrollEnabled(bool enabled) = 0;
    virtual void setPageControlHidden(bool hidden) = 0;
    virtual void setCurrentPageDot(int index) = 0;
    // The pictures of the keyboard and of the second text box, by resource name.
    virtual void showTypingPictures(const QString& keyboard, const QString& textBox) = 0;
    // Whether the goal question page is set up.
    virtual bool hasGoalPage() const = 0;
    // Gives the goal page the goals for learners with (`experienced`) or without programming
    // experience, rebuilt and reloaded.
    virtual void showGoalsForExperience(bool experienced) = 0;
    // Takes the screen away.
    virtual void dismiss(bool animated) = 0;
};

} // namespace quillo
