#pragma once

#include "core/app/CourseSelectionViewDelegate.h"
#include "gui/kit/WeakDelegate.h"
#include "gui/screens/OnboardingGridPage.h"

#include <memory>

namespace quillo {

class CourseSelectionCollectionViewCell;
class LMRTutorial;

// The last question page of the onboarding: "Which course would you like to start with?" over a
// grid of capsules, one per available course (read once, when the page is made; a course without
// a title or an identifier is left out). Each capsule is as large as its title plus its insets.
// A click on a capsule selects it (one at a time) and tells the delegate the course's
// identifier, at every click; without a delegate it only moves the selection. The page is white.
//
// Object names for tests: those of OnboardingGridPage.
class CourseSelectionView : public OnboardingGridPage {
    Q_OBJECT
public:
    explicit CourseSelectionView(QWidget* parent = nullptr);

    CourseSelectionViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(CourseSelectionViewDelegate* delegate) { m_delegate.set(delegate); }

    const QList<std::shared_ptr<LMRTutorial>>& courses() const { return m_courses; }
    QList<CourseSelectionCollectionViewCell*> cells() const;

private:
    void tileClicked(qsizetype index) override;
    void prepareTiles(double gridWidth) override;

    WeakDelegate<CourseSelectionViewDelegate> m_delegate;
    QList<std::shared_ptr<LMRTutorial>> m_courses;
};

} // namespace quillo
