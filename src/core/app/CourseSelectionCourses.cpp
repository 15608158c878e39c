/*
 * Keeps the available courses in their order, dropping null entries and any course whose
 * identifier is zero or whose title is empty.
 */
#include "core/app/CourseSelectionCourses.h"

#include "core/content/LMRTutorial.h"

namespace quillo {

QList<std::shared_ptr<LMRTutorial>>
CourseSelectionCourses::shownCourses(const QList<std::shared_ptr<LMRTutorial>>& available) {
    QList<std::shared_ptr<LMRTutorial>> shown;
    for (const auto& course : available)
        if (course && course->tutorialId() && !course->title().isEmpty())
            shown.append(course);
    return shown;
}

} // namespace quillo
