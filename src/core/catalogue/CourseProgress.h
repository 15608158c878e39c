#pragma once

#include <QString>

namespace quillo {

class LMRTutorial;

// What a course row of the favourite-course list shows of the learner's progress: time spent of
// the estimated time, solved lessons of all lessons, and a bar filled in proportion.
class CourseProgress {
public:
    struct Values {
        qsizetype solved = 0;
        qsizetype total = 0;
        double elapsedHours = 0;
        double totalHours = 0;
    };
    // The course's values from the progress store and the catalogue's time estimates.
    static Values valuesFor(const LMRTutorial& tutorial);

    // The bar's fill: value over maximum, within 0 to 1; an empty bar for a maximum of 0 or less.
    static float fraction(double value, double maximum);

    // Numbers show in their plain decimal form: 3 hours as "3h", two and a half as "2.5h".
    static QString userTimeText(double hours);
    static QString totalTimeText(double hours);
    static QString userProgressText(qsizetype solved);
    static QString tutorialTotalText(qsizetype total);
};

} // namespace quillo
