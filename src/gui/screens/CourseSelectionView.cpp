/*
 * Builds one capsule cell per shown course, in the order of m_courses, and hands the cells to the
 * grid page as tiles, so a tile's index is also its course's index. The grid calls prepareTiles
 * with its width to size each capsule from its wrapped title. It calls tileClicked when a capsule
 * is pressed, which moves the selection and then informs the delegate. The page background is
 * painted white through its palette.
 */
#include "gui/screens/CourseSelectionView.h"

#include "gui/kit/String.h"
#include "gui/screens/CourseSelectionCollectionViewCell.h"

#include "core/app/CourseSelectionCourses.h"
#include "core/catalogue/TutorialService.h"
#include "core/content/LMRTutorial.h"

#include <QLabel>

namespace quillo {

CourseSelectionView::CourseSelectionView(QWidget* parent)
    : OnboardingGridPage(QStringLiteral("OnboardingChooseSkill"),
                         OnboardingQuestionLayout::courseSelectionPage(), parent),
      m_courses(
          CourseSelectionCourses::shownCourses(TutorialService::shared().availableTutorials())) {
    setObjectName(QStringLiteral("CourseSelectionView"));
    // Auto-fill together with a white Window colour makes the page paint an opaque white
    // background.
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);
    QList<QAbstractButton*> made;
    for (const auto& course : m_courses) {
        auto* cell = new CourseSelectionCollectionViewCell;
        cell->titleLabel()->setText(course->title());
        made.append(cell);
    }
    setTiles(made);
}

QList<CourseSelectionCollectionViewCell*> CourseSelectionView::cells() const {
    QList<CourseSelectionCollectionViewCell*> cells;
    for (QAbstractButton* tile : tiles())
        cells.append(static_cast<CourseSelectionCollectionViewCell*>(tile));
    return cells;
}

void CourseSelectionView::prepareTiles(double gridWidth) {
    const double textWidth = OnboardingQuestionLayout::capsuleTextWidth(gridWidth);
    for (CourseSelectionCollectionViewCell* cell : cells()) {
        // Each title is measured wrapped to the grid's text width, so a long title makes the
        // capsule taller rather than wider; capsuleSize then adds the insets.
        const QSizeF title = String::sizeThatFitsWithWidth(cell->titleLabel()->text(), textWidth,
                                                           cell->titleLabel()->font());
        cell->setCapsuleSize(OnboardingQuestionLayout::capsuleSize(title));
    }
}

void CourseSelectionView::tileClicked(qsizetype index) {
    const QList<CourseSelectionCollectionViewCell*> all = cells();
    for (qsizetype each = 0; each < all.size(); ++each)
        all[each]->setSelected(each == index);
    if (auto* delegate = m_delegate.get())
        delegate->courseSelected(*m_courses[index]->tutorialId());
}

} // namespace quillo
