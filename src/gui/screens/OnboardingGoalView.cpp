/*
 * Fills the grid of OnboardingGridPage with one goal cell per OnboardingGoal of the current type
 * and turns the first tile click into a delegate call. setupGoals runs at construction and on each
 * setType, replacing the tiles through setTiles, which deletes the previous cells; neither resets
 * m_allowsSelection.
 */
#include "gui/screens/OnboardingGoalView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"
#include "gui/screens/OnboardingGoalCollectionViewCell.h"

#include <QLabel>

namespace quillo {

namespace {
// An absent colour becomes an invalid QColor; for the border that means the cell keeps the colours
// it had.
QColor qcolor(const std::optional<Color>& color) {
    return color ? Colors::qcolor(*color) : QColor();
}
} // namespace

OnboardingGoalView::OnboardingGoalView(OnboardingGoalType type, QWidget* parent)
    : OnboardingGridPage(QStringLiteral("OnboardingGoalQuestion"),
                         OnboardingQuestionLayout::goalPage(), parent),
      m_type(type) {
    setObjectName(QStringLiteral("OnboardingGoalView"));
    collectionView()->collectionViewLayout()->setItemSize(OnboardingQuestionLayout::goalCellSize);
    setupGoals();
}

void OnboardingGoalView::setType(OnboardingGoalType type) {
    m_type = type;
    setupGoals();
}

QList<OnboardingGoalCollectionViewCell*> OnboardingGoalView::cells() const {
    QList<OnboardingGoalCollectionViewCell*> cells;
    // Every tile comes from setupGoals, which makes only goal cells, so the cast holds.
    for (QAbstractButton* tile : tiles())
        cells.append(static_cast<OnboardingGoalCollectionViewCell*>(tile));
    return cells;
}

void OnboardingGoalView::setupGoals() {
    m_goals = OnboardingGoal::goalsForType(m_type);
    QList<QAbstractButton*> made;
    for (const OnboardingGoal& goal : m_goals) {
        auto* cell = new OnboardingGoalCollectionViewCell;
        cell->setTitle(goal.title.value_or(QString()));
        cell->setBorderColor(qcolor(goal.borderColor));
        cell->setSquareBackgroundColor(qcolor(goal.backgroundColor));
        // An empty image name gives a null QImage, so the cell shows no picture rather than
        // looking a name up.
        cell->setImage(goal.image.isEmpty() ? QImage() : Image::named(goal.image));
        made.append(cell);
    }
    setTiles(made);
}

void OnboardingGoalView::tileClicked(qsizetype index) {
    if (!m_allowsSelection)
        return;
    // The flag drops before the delegate is called, so any later click, even one the delegate's
    // own work causes, is ignored; with no delegate the click still spends the selection.
    m_allowsSelection = false;
    // m_goals and the tiles are built in the same order, so the index picks the clicked tile's
    // goal.
    if (auto* delegate = m_delegate.get())
        delegate->goalSelectedWithCourse(m_goals[index].course);
}

} // namespace quillo
