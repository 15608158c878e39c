#pragma once

#include <QtGlobal>

namespace quillo {

// Told the identifier of the course the learner picked on the course selection page, at every
// pick (picking the same course again reports it again).
class CourseSelectionViewDelegate {
public:
    virtual ~CourseSelectionViewDelegate() = default;

    virtual void courseSelected(qint64 tutorialId) = 0;
};

} // namespace quillo
