#pragma once

#include "core/app/OnboardingGoal.h"
#include "core/app/OnboardingGoalDelegate.h"
#include "gui/kit/WeakDelegate.h"
#include "gui/screens/OnboardingGridPage.h"

namespace quillo {

class OnboardingGoalCollectionViewCell;

// The second question page of the onboarding: "What is your goal?" over a grid of goal tiles,
// two to a row (OnboardingGoal::goalsForType gives them for the page's type). The page answers
// one click only: the first click on a tile tells the delegate the tile's course (none for
// "improve my skills"), and from then on the page takes no selection, whatever happens to its
// type. Without a delegate the first click only ends the selection. The page's background is
// clear, so the pager behind it shows through.
//
// Object names for tests: those of OnboardingGridPage.
class OnboardingGoalView : public OnboardingGridPage {
    Q_OBJECT
public:
    explicit OnboardingGoalView(OnboardingGoalType type = OnboardingGoalType::new_,
                                QWidget* parent = nullptr);

    OnboardingGoalDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(OnboardingGoalDelegate* delegate) { m_delegate.set(delegate); }

    OnboardingGoalType type() const { return m_type; }
    // Rebuilds the tiles for the type.
    void setType(OnboardingGoalType type);
    const QList<OnboardingGoal>& goals() const { return m_goals; }
    QList<OnboardingGoalCollectionViewCell*> cells() const;
    // False once a tile has been clicked.
    bool allowsSelection() const { return m_allowsSelection; }

private:
    void setupGoals();
    void tileClicked(qsizetype index) override;

    WeakDelegate<OnboardingGoalDelegate> m_delegate;
    OnboardingGoalType m_type;
    QList<OnboardingGoal> m_goals;
    bool m_allowsSelection = true;
};

} // namespace quillo
