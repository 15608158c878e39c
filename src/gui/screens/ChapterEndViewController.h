#pragma once

#include "gui/screens/ChapterEndBannerView.h"

#include "gui/achievements/SetGoalViewController.h"
#include "gui/kit/LMRViewController.h"
#include "gui/kit/WeakDelegate.h"

#include "core/app/ChapterEndFlow.h"
#include "core/app/ChapterEndLayout.h"
#include "core/app/ChapterEndViewControllerDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class QScrollArea;

namespace quillo {

class ChapterFeedbackButton;
class LayoutConstraint;
class LMRChapter;
class StyledTextParagraph;

// The screen after the last lesson of a chapter: an end picture, a title naming the finished
// chapter (after the course's last chapter, the course), the question whether the chapter was
// enjoyed with a thumbs-up and a thumbs-down, and the up-next banner, which slides up from the
// bottom edge 0.35 s after the screen has appeared.
//
// The thumbs-up sends positive chapter feedback; the thumbs-down opens the chapter-feedback sheet.
// Either answer enlarges its button into the middle of the row and fades the other one out; the
// question is answered once. A click on the banner leads on, once: the first time ever the daily
// goal picker is offered; then the banner slides away, the content fades out, and the delegate
// (held weakly) opens the next chapter, or, when there is no next chapter or no delegate to open
// it, the first tab goes back to its root and the explore tab is shown.
//
// The tab bar is hidden while the screen is on the stack, the navigation bar whenever it appears.
//
// Object names for tests: "chapterEndScrollView", "chapterEndImage", "chapterEndBackground",
// "chapterEndTitle", "chapterEndEnjoy", "chapterEndYesButton", "chapterEndNoButton",
// "chapterEndButtonRow", "chapterEndBanner", "chapterEndFadingContent" (the picture of the content
// that fades out while the screen continues).
class ChapterEndViewController : public LMRViewController,
                                 public ChapterEndBannerViewDelegate,
                                 public SetGoalViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr double animationDuration = 0.35;
    static constexpr int bannerDelayMs = 350;

    // The chapter must belong to a course.
    explicit ChapterEndViewController(std::shared_ptr<LMRChapter> chapter,
                                      QWidget* parent = nullptr);

    ChapterEndViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ChapterEndViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    const std::shared_ptr<LMRChapter>& chapter() const { return m_flow.chapter(); }
    const ChapterEndFlow& flow() const { return m_flow; }
    const ChapterEndContent& content() const { return m_content; }
    // None before the view loads and once the banner has been hidden.
    ChapterEndBannerView* feedbackBannerView() const { return m_feedbackBannerView; }

    void givePositiveChapterFeedback();
    void giveNegativeChapterFeedback();

    // ChapterEndBannerViewDelegate.
    void bannerWasTapped() override;

    // SetGoalViewControllerDelegate.
    QString sourceScreen() override;
    void setGoal(qint64 lessonsPerDay) override;
    void dontSetGoal() override;
    bool dismissButtonHidden() override { return false; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void deviceProfileDidChange(const DeviceProfile& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyContent();
    void setupBanner();
    void showBanner();
    void hideBanner();
    void hideBannerAndContinue();
    void continueAfterChapterEnd();
    // Closes the goal picker and leads on, the one time the flow allows it.
    void goalPickerAnswered();
    void animateChosenButton(ChapterEndLayout::Button button, std::function<void()> completion);
    void layoutViews();
    void placeBanner();

    ChapterEndFlow m_flow;
    WeakDelegate<ChapterEndViewControllerDelegate> m_delegate;
    // Drawn once per view load.
    int m_character = 1;
    ChapterEndContent m_content;
    std::optional<ChapterEndLayout::Choice> m_choice;

    QScrollArea* m_scrollView = nullptr;
    QWidget* m_contentView = nullptr;
    QLabel* m_backgroundImageView = nullptr;
    QLabel* m_imageView = nullptr;
    QWidget* m_separatorViewOne = nullptr;
    StyledTextParagraph* m_titleLabel = nullptr;
    QWidget* m_separatorViewTwo = nullptr;
    QWidget* m_feedbackContainer = nullptr;
    QLabel* m_enjoyLabel = nullptr;
    QWidget* m_buttonContainer = nullptr;
    ChapterFeedbackButton* m_yesButton = nullptr;
    ChapterFeedbackButton* m_noButton = nullptr;
    QPointer<ChapterEndBannerView> m_feedbackBannerView;
    // The banner's top edge from the view's bottom edge: 0 hides it, minus its height shows it.
    QPointer<LayoutConstraint> m_feedbackBannerTopConstraint;
    QPointer<SetGoalViewController> m_goalPicker;
};

} // namespace quillo
