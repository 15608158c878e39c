#pragma once

#include "gui/kit/PagingScrollViewController.h"

#include "core/app/CourseSelectionViewDelegate.h"
#include "core/app/OnboardingAnimations.h"
#include "core/app/OnboardingFlow.h"
#include "core/app/OnboardingGoalDelegate.h"
#include "core/app/OnboardingView.h"
#include "core/app/PreviousExperienceViewDelegate.h"

#include <QList>

#include <array>
#include <memory>

namespace quillo {

class AnimatableImageView;
class AnimatableLabel;
class AnimatableView;
class AuthenticationViewController;
class CourseSelectionView;
class LMRButton;
class LMRCollectionView;
class LMROnboardingCollectionViewCell;
class OnboardingGoalView;
class PageControl;
class PreviousExperienceView;

// The onboarding: a paging surface in front of the application while nobody is signed in. Pages
// 0 to 2 introduce the application with pictures and labels that move, fade and scale as the
// surface pages (OnboardingAnimations); the login and sign-up screen sits on page index 3, where
// the surface locks. The rules (page tracking, typing frames, the lock, the dismissal on
// "userLoggedIn") belong to the OnboardingFlow the screen owns; the screen only shows them.
//
// Object names for tests: "onboardingPageControl", "onboardingLogo", "onboardingKeyboard",
// "onboardingPhone", "onboardingTextBox1", "onboardingTextBox2", "onboardingOutput",
// "onboardingVisibleIf", "onboardingLabel0" to "onboardingLabel3", "onboardingBox1" to
// "onboardingBox11".
//
// The same screen can carry the question pages and the course grid, on the pages its
// OnboardingPages layout gives; nothing in the application sets them up.
class LMROnboardingViewController : public PagingScrollViewController,
                                    public OnboardingView,
                                    public PreviousExperienceViewDelegate,
                                    public OnboardingGoalDelegate,
                                    public CourseSelectionViewDelegate {
    Q_OBJECT
public:
    using View = OnboardingAnimations::View;

    explicit LMROnboardingViewController(OnboardingPages pages = OnboardingPages::live(),
                                         OnboardingTiming timing = {}, QWidget* parent = nullptr);
    ~LMROnboardingViewController() override;

    int numberOfPages() const override { return m_flow->pages().pageCount; }

    OnboardingFlow& flow() { return *m_flow; }
    // Valid once the view is loaded.
    AnimatableView* animatedView(View view) const { return m_views[std::size_t(view)]; }
    AuthenticationViewController* loginViewController() const { return m_login; }

    // The question pages, each full screen on its page of the layout; the view must be loaded.
    void setupExperienceView();
    void setupOnboardingGoalView();
    void setupCourseSelectionView();
    // The course grid under the fourth label, with its "GetStarted" and "Skip" buttons.
    void setupTutorialCollectionView();

    PreviousExperienceView* experienceView() const { return m_experienceView; }
    OnboardingGoalView* goalView() const { return m_goalView; }
    CourseSelectionView* courseSelectionView() const { return m_courseSelectionView; }
    LMRCollectionView* collectionView() const { return m_collectionView; }
    const QList<LMROnboardingCollectionViewCell*>& tutorialTiles() const { return m_tiles; }
    LMRButton* goOnButton() const { return m_goOnButton; }
    LMRButton* skipButton() const { return m_skipButton; }

    // The answers of the question pages.
    void userHasExperience(bool hasExperience) override;
    void goalSelectedWithCourse(std::optional<qint64> course) override;
    void courseSelected(qint64 tutorialId) override;

    // OnboardingView.
    void scrollToPage(double page, bool animated) override;
    void setScrollEnabled(bool enabled) override;
    void setPageControlHidden(bool hidden) override;
    void setCurrentPageDot(int index) override;
    void showTypingPictures(const QString& keyboard, const QString& textBox) override;
    bool hasGoalPage() const override;
    void showGoalsForExperience(bool experienced) override;
    void dismiss(bool animated) override;

protected:
    void loadView() override;
    // The labels a short window has no room for go, and come back when it grows.
    void deviceProfileDidChange(const DeviceProfile& previous) override;
    void viewDidAppear(bool animated) override;
    void scrollViewDidScroll() override;
    void layoutContentView() override;

private:
    void setUp();
    // The pictures, labels and page dots of the introduction.
    void setupView();
    void configureAnimation();
    void setUpLoginView();
    void setViewFromViewController(LMRViewController* child);
    // As large as the surface's page, at the content's top.
    void constraintFullScreenView(QWidget* view);

    AnimatableImageView* addImageView(View view, const QString& name);
    // Keeps the view on that page at every time, full screen.
    void placeOnPage(QWidget* view, int page);
    // Makes the question page, answered by this screen, on its page when the layout has one.
    template <class Page> void setUpQuestionPage(Page*& held, std::optional<int> page);
    // The grid between the fourth label and the buttons, as high as its rows when they fit.
    void layoutCollectionView();

    // The flow holds the screen through this handle, which owns nothing; it goes with the
    // screen, after the flow.
    std::shared_ptr<OnboardingView> m_handle;
    std::unique_ptr<OnboardingFlow> m_flow;
    std::unique_ptr<OnboardingAnimations> m_animations;
    std::array<AnimatableView*, OnboardingAnimations::viewCount> m_views{};
    // The centre of the first text box, from its constraint-multiplier track.
    double m_screen1CenterY = 0;
    AuthenticationViewController* m_login = nullptr;
    QList<QWidget*> m_fullScreenPages;
    PreviousExperienceView* m_experienceView = nullptr;
    OnboardingGoalView* m_goalView = nullptr;
    CourseSelectionView* m_courseSelectionView = nullptr;
    LMRCollectionView* m_collectionView = nullptr;
    QList<LMROnboardingCollectionViewCell*> m_tiles;
    LMRButton* m_goOnButton = nullptr;
    LMRButton* m_skipButton = nullptr;
};

} // namespace quillo
