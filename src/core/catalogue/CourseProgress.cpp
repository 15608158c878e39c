/*
 * Collects a course's solved and total item counts and its spent and estimated hours, then formats
 * them as the texts of a progress row and as a bar fraction. Elapsed time passes the solved count
 * through the catalogue's own rounding, so it moves in half-hour steps like the estimate.
 */
#include "core/catalogue/CourseProgress.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/ProgressService.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Format.h"

#include <algorithm>

namespace quillo {

CourseProgress::Values CourseProgress::valuesFor(const LMRTutorial& tutorial) {
    const LMRUniversity& university = LMRUniversity::sharedUniversity();
    Values values;
    values.solved = ProgressService::shared().numberOfLessonProgressForTutorial(tutorial);
    values.total = tutorial.totalNumberOfLessonsAndChallenges();
    values.elapsedHours = university.elapsedTimeForTutorial(tutorial, values.solved);
    values.totalHours = university.estimatedTimeForTutorial(tutorial);
    return values;
}

float CourseProgress::fraction(double value, double maximum) {
    // The negated test also sends a NaN maximum to an empty bar. For example, 3 of 12 gives 0.25,
    // and 15 of 12 is clamped to 1.
    if (!(maximum > 0))
        return 0;
    return std::clamp(float(value) / float(maximum), 0.0f, 1.0f);
}

QString CourseProgress::userTimeText(double hours) {
    return format(u"%@h", {hours});
}

QString CourseProgress::totalTimeText(double hours) {
    return format(u"/ %@h", {hours});
}

QString CourseProgress::userProgressText(qsizetype solved) {
    return format(u"%@", {qint64(solved)});
}

QString CourseProgress::tutorialTotalText(qsizetype total) {
    return format(u"/ %@", {qint64(total)});
}

} // namespace quillo
