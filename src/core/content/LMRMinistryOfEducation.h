#pragma once

#include <QJsonArray>
#include <QUrl>

#include <optional>

namespace quillo {

class LMRTutorial;

// Reads a course's own resource, "tutorials/<id>/<id>-tutorial.json", anew on every call.
class LMRMinistryOfEducation {
public:
    static LMRMinistryOfEducation& openMinistry();

    // The chapter dictionaries; nothing when the resource is missing; an empty array when it
    // holds no chapters or is not valid JSON.
    std::optional<QJsonArray> chaptersForTutorial(const LMRTutorial& tutorial) const;
    // The integer value of "version" (2.5 gives 2, the text "3" gives 3); nothing when the
    // resource is missing; 0 when it has no usable version.
    std::optional<qint64> versionForTutorial(const LMRTutorial& tutorial) const;

    // Both of the above from one reading of the resource, as the catalogue builds each course.
    struct Course {
        QJsonArray chapters;
        qint64 version = 0;
    };
    std::optional<Course> courseForTutorial(const LMRTutorial& tutorial) const;

    // The addresses of NetworkConstants, which is what the rest of the application reads: the
    // backend's base with "v1", the maker's web application and its forgotten-password page.
    QUrl apiBaseURL() const;
    QUrl webAppBaseURL() const;
    std::optional<QUrl> forgotPasswordURL() const;
};

} // namespace quillo
