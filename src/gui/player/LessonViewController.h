#pragma once

#include "gui/achievements/BadgeViewController.h"
#include "gui/kit/KeyboardHandler.h"
#include "gui/kit/LMRViewController.h"
#include "gui/player/CodeModuleView.h"
#include "gui/player/LessonColumnView.h"
#include "gui/player/LessonFeedbackBannerView.h"
#include "gui/player/LessonHeaderView.h"
#include "gui/player/MultipleChoiceModuleView.h"
#include "gui/player/OrderingModuleView.h"
#include "gui/player/SelectionOptionsView.h"
#include "gui/player/SolveButtonView.h"
#include "gui/player/WebViewModuleView.h"

#include "core/player/LessonFlow.h"

#include <QPointer>

#include <memory>

namespace quillo {

class LayoutConstraint;
class LessonBannerHost;
class LMRLesson;

// The screen on which one lesson is played: the header (close, the chapter's progress, report),
// a scrolling column with one view per module, and a bottom bar with the solve button or the
// option cards of an inline selection; after an answer the feedback banner slides up over the
// bar. LessonFlow holds the lesson's rules; this screen is its presenter and does what the flow
// asks, and hands the flow what the learner does in the module views, the bars and the banner.
//
// The owner (the chapter list) makes the screen for a lesson, sets its delegate and pushes it;
// the screen asks the delegate for the next lesson or the chapter end once the lesson is over.
// Close pops it towards the bottom.
//
// Keys: the screen takes the focus when it appears, or its Continue button does on a page
// without an exercise, so Return goes on at once. Tab walks the answer first (tabStops()), and
// the focused control scrolls into view above a banner. Escape takes away a banner that can be
// dragged away, wherever the focus is, and otherwise leaves the lesson; the arrow and page keys
// that no control takes scroll the column.
//
// The column of module views is a LessonColumnView, the banners are held by a LessonBannerHost;
// the screen keeps the header, the bottom bars and the wiring between them and the flow.
//
// Object names for tests: "lessonHeader", "selectionOptions", "solveButtonView",
// "feedbackBanner"; the column's are in LessonColumnView.
class LessonViewController : public LMRViewController,
                             public LessonPresenter,
                             public CodeModuleView::Delegate,
                             public SelectionOptionsViewDelegate,
                             public WebViewModuleViewDelegate,
                             public OrderingModuleViewDelegate,
                             public MultipleChoiceModuleViewDelegate,
                             public LessonHeaderViewDelegate,
                             public SolveButtonViewDelegate,
                             public LessonFeedbackBannerViewDelegate,
                             public BadgeViewControllerDelegate,
                             public KeyboardHandlerDelegate {
    Q_OBJECT
public:
    static constexpr int headerHeight = 52;
    // The column's top edge at the end of the lesson, as it moves up under the header.
    static constexpr double endOfLessonTop = -140;
    static constexpr double shadowOpacity = 0.15;
    static constexpr double slideDuration = 0.35;

    explicit LessonViewController(std::shared_ptr<LMRLesson> lesson, QWidget* parent = nullptr);
    ~LessonViewController() override;

    const std::shared_ptr<LMRLesson>& lesson() const { return m_lesson; }
    void setDelegate(std::weak_ptr<LessonViewControllerDelegate> delegate);
    const LessonFlow& flow() const { return *m_flow; }

    // The column of module views; none before load.
    LessonColumnView* columnView() const { return m_columnView; }
    SolveButtonView* solveButtonView() const { return m_solveButtonView; }
    SelectionOptionsView* selectionOptionsView() const { return m_selectionOptionsView; }
    LessonHeaderView* headerView() const { return m_headerView; }
    // The banner shown now; none without one.
    LessonFeedbackBannerView* bannerView() const;
    // The bottom inset the column keeps so its end can scroll out from under a banner.
    double bottomContentInset() const;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void deviceProfileDidChange(const DeviceProfile& previous) override;
    // What Tab walks, in order: the answer in the column from top to bottom, the banner, the
    // bottom bar, then the header's buttons. What a banner or the cover of a finished lesson
    // lies over is left out.
    QList<QWidget*> tabStops() const override;

private:
    // LessonPresenter.
    void setupProgressBar(qsizetype lessonCount, qsizetype solvedCount) override;
    void updateProgressBar(qsizetype solvedCount) override;
    void setupModules(const ModuleAssemblyPlan& plan) override;
    void hideConditionalModuleViews(const QStringList& moduleIdentifiers) override;
    void setModuleInteraction(bool enabled) override;
    void updateContentSize() override;
    void noteFocus() override;
    void showBanner(BannerId banner, LessonFeedbackBannerType type,
                    const std::shared_ptr<const LMRModule>& module) override;
    void setBannerOffset(BannerId banner, double offset) override;
    void snapBannerBack(BannerId banner) override;
    void slideOutBanner(BannerId banner, std::function<void()> completion) override;
    void removeBanner(BannerId banner) override;
    void setSolveButtonEnabled(bool enabled) override;
    void disableBottomBars() override;
    void hideBottomBars() override;
    void showCorrectAnswers() override;
    void showOutputWithUserInput(const QString& codeModuleIdentifier,
                                 const QString& input) override;
    void showOutputWithSelectionOption(const QString& codeModuleIdentifier,
                                       const LMRModuleElementSelectionOption& option) override;
    void hideOutput(const QString& codeModuleIdentifier) override;
    void setSelectionText(const StyledText& text) override;
    void wiggleOptions() override;
    void endEditing() override;
    void presentBadges(const QList<std::shared_ptr<Badge>>& badges) override;
    void startContinueAnimation(std::function<void()> completion) override;
    void pop() override;

    // The module views, the bars and the banner.
    void openURLWithUrl(const QUrl& url) override;
    void textFieldDidChangeWithTextField(NoMenuControllerTextField* textField) override;
    void returnWasPressed() override;
    void clearSelection() override;
    void runCodeWith(const QString& input) override;
    void optionWasSelected(const LMRModuleElementSelectionOption& option) override;
    void webViewDidFinishLoad(QWidget* webView) override;
    void itemsOrderUpdated(const QList<LMRModuleOrderingItem>& items) override;
    void selectedOption(const LMRModuleMultipleChoiceOption& option) override;
    void deselectedOption(const LMRModuleMultipleChoiceOption& option) override;
    void close() override;
    void report() override;
    void buttonPressed() override;
    void continueButtonPressed() override;
    void userSwippedWithRecognizer(const BannerPan& pan) override;
    void dismissBannerPressed() override;
    QString sourceScreen() override;
    void dismissed() override;

    // KeyboardHandlerDelegate.
    LayoutConstraint* bottomConstraint() override;
    void completion() override;
    std::optional<double> padding() override { return 0; }
    void setupUIFor(QSizeF keyboardSize) override;

    // The bar the screen places: the options bar, else the solve button bar.
    QWidget* placedBottomBar() const;
    void layoutScreen();
    // Over the banner's slide, the column makes room below its end and, for an exercise,
    // scrolls to that end.
    void applyContentInset(double bottomInset);
    void updateShadows();
    // Where the focus goes when a banner that has it goes and nothing had it before: the bottom
    // bar, else the input.
    QWidget* focusAfterBanner() const;
    // How much of the column's bottom the banner lies over, once it rests.
    int columnHeightUnderBanner() const;

    const std::shared_ptr<LMRLesson> m_lesson;
    const std::shared_ptr<LessonFlow> m_flow;
    KeyboardHandler* m_keyboardHandler;
    LayoutConstraint* m_scrollViewTopConstraint;
    LayoutConstraint* m_scrollViewBottomConstraint;
    LessonBannerHost* m_bannerHost;

    LessonHeaderView* m_headerView = nullptr;
    LessonColumnView* m_columnView = nullptr;
    QWidget* m_fadeView = nullptr;
    QPointer<SolveButtonView> m_solveButtonView;
    QPointer<SelectionOptionsView> m_selectionOptionsView;
    // The first appearance has placed the keyboard focus.
    bool m_focusPlaced = false;
    // The context of the watch on the application's focus. Last, so that it ends first, as the
    // destruction begins: the column's views give up the focus as they are destroyed afterwards.
    QObject m_focusWatch;
};

} // namespace quillo
