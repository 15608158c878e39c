#pragma once

#include <QList>

#include <memory>

namespace quillo {

class LMRTutorial;

// The courses the course selection page offers.
class CourseSelectionCourses {
public:
    // The given courses in their order, less any without a title or an identifier: such a course
    // could neither be named on its capsule nor reported when picked.
    static QList<std::shared_ptr<LMRTutorial>>
    shownCourses(const QList<std::shared_ptr<LMRTutorial>>& available);
};

} // namespace quillo
