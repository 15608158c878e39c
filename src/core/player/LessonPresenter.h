#pragma once

#include "core/player/LessonFeedbackBannerType.h"
#include "core/player/ModuleAssembly.h"
#include "core/style/StyledText.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace quillo {

class Badge;

// Names one feedback banner for the life of a lesson screen; every banner shown gets a new one.
using BannerId = quint64;

// What the lesson's state machine (LessonFlow) asks of its screen. The flow calls these in the
// order of its rules; the screen does what each says and decides nothing.
class LessonPresenter {
public:
    virtual ~LessonPresenter() = default;

    // Load: the header's progress bar gets its steps (the chapter's lessons and challenges) and
    // the steps done; its first fill is posted to the main queue.
    virtual void setupProgressBar(qsizetype lessonCount, qsizetype solvedCount) = 0;
    // After every "tutorialProgressWasFetched", whatever its course: the new count, not animated.
    virtual void updateProgressBar(qsizetype solvedCount) = 0;

    // Empties the column and fills it as the plan says: makes or shows again each view, makes
    // or refreshes the bottom bars, then lays out.
    virtual void setupModules(const ModuleAssemblyPlan& plan) = 0;
    // Hides the views of these modules (the ones not always shown), leaving the column's order.
    virtual void hideConditionalModuleViews(const QStringList& moduleIdentifiers) = 0;
    // Turns touch handling of every module view on or off; the bottom bars are not module views.
    virtual void setModuleInteraction(bool enabled) = 0;
    // Recomputes the scrollable height from the visible views.
    virtual void updateContentSize() = 0;

    // An answer has come: notes where the focus is now and whether the keyboard put it there.
    // The banner that judges the answer takes it over, ringed if it was, and gives it back there.
    // Noted before anything of the answer is done, which may end that focus: the editing ends
    // and a challenge's views stop reacting.
    virtual void noteFocus() = 0;
    // Makes the banner of this type with the feedback module (none: a banner without text),
    // slides it in over the bottom bar and applies the bottom inset of LessonLayout.
    virtual void showBanner(BannerId banner, LessonFeedbackBannerType type,
                            const std::shared_ptr<const LMRModule>& module) = 0;
    // While it is dragged: the banner's distance below its resting place.
    virtual void setBannerOffset(BannerId banner, double offset) = 0;
    // A drag that does not dismiss: back to the resting place in 0.175 s.
    virtual void snapBannerBack(BannerId banner) = 0;
    // Slides the banner out in 0.35 s with the bottom inset going to 0, then runs `completion`,
    // which asks for the banner's removal; the banner stays until then.
    virtual void slideOutBanner(BannerId banner, std::function<void()> completion) = 0;
    // Removes that banner's view at once; a banner already removed is left alone. Only the
    // banner named goes: another one shown meanwhile stays.
    virtual void removeBanner(BannerId banner) = 0;

    virtual void setSolveButtonEnabled(bool enabled) = 0;
    // A challenge has taken its answer: the solve button and the option cards stop reacting.
    virtual void disableBottomBars() = 0;
    // The lesson ends: the bars that exist go away.
    virtual void hideBottomBars() = 0;

    // The multiple-choice view marks the correct options.
    virtual void showCorrectAnswers() = 0;
    // The output card under that code module shows the output that echoes the input, or the one
    // that answers the option (its fixed output when it has none for them), and becomes visible.
    virtual void showOutputWithUserInput(const QString& codeModuleIdentifier,
                                         const QString& input) = 0;
    virtual void showOutputWithSelectionOption(const QString& codeModuleIdentifier,
                                               const LMRModuleElementSelectionOption& option) = 0;
    virtual void hideOutput(const QString& codeModuleIdentifier) = 0;
    // The gap of the inline selection shows the chosen option's text; its lines flow anew.
    virtual void setSelectionText(const StyledText& text) = 0;
    // The option cards shake to show where to choose.
    virtual void wiggleOptions() = 0;
    // Ends text editing in the screen: the keyboard goes away.
    virtual void endEditing() = 0;

    // Presents the badge screen with these badges, animated; the screen is its delegate and
    // sends LessonFlow::dismissed() once it has gone.
    virtual void presentBadges(const QList<std::shared_ptr<Badge>>& badges) = 0;
    // The end of the lesson: the header takes its full shadow (opacity 0.15), the column moves
    // up (top constant -140) and fades out in 0.35 s; then `completion` runs.
    virtual void startContinueAnimation(std::function<void()> completion) = 0;
    // Leaves the lesson: pops the screen towards the bottom, animated, when its navigation
    // controller can; otherwise the screen stays.
    virtual void pop() = 0;
};

} // namespace quillo
