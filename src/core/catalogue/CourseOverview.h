#pragma once

#include "core/style/DeviceProfile.h"
#include "core/style/Font.h"
#include "core/style/StyledText.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quillo {

class LMRTutorial;

// The rules of the course overview: a horizontal strip of large course cards, each a stack of a
// header, the prerequisite rows, the description and a footer button that enrols the learner.
class CourseOverview {
public:
    static constexpr double phoneLineSpacing = 16;
    static constexpr double padLineSpacing = 86;
    // A phone card leaves three spacings of the screen's width free and takes 80 % of its height.
    static constexpr double phoneCardWidthInset = 3 * phoneLineSpacing;
    static constexpr double phoneCardHeightShare = 0.8;
    static constexpr QSizeF padPortraitCardSize{482, 717};
    static constexpr QSizeF padLandscapeCardSize{400, 595};
    static constexpr double padHeaderHeight = 150;
    static constexpr double phoneHeaderHeight = 116;
    static constexpr double prerequisiteRowHeight = 48;
    static constexpr double footerHeight = 54;

    static double minimumLineSpacing(const DeviceProfile& profile = DeviceProfile::current());
    static QSizeF cardSize(const DeviceProfile& profile = DeviceProfile::current());

    // The heights of a card's sections, top to bottom. The description takes what is left, and
    // nothing when the other sections fill the card.
    struct Sections {
        double header = 0;
        double prerequisites = 0;
        double description = 0;
        double footer = 0;
    };
    static Sections sections(double cardHeight, qsizetype prerequisiteCount,
                             const DeviceProfile& profile = DeviceProfile::current());

    // The course's card among the strip's courses; none for a course the strip does not show (a
    // prerequisite that is not available), which the strip then ignores.
    static std::optional<qsizetype>
    indexOfTutorial(const QList<std::shared_ptr<LMRTutorial>>& tutorials,
                    const LMRTutorial& tutorial);

    // The prerequisite row's title: the localised "CourseDetailPrerequisite" filled with the
    // prerequisite's title, in medium grey except that title, in the accent colour.
    static StyledText prerequisiteTitle(const QString& title, const Font& font);

    // Whether the learner is enrolled in the course: it is among the course service's favourite
    // courses.
    static bool isEnrolled(const LMRTutorial& tutorial);

    // What the footer button says and reports: an enrolled learner continues ("open_course"),
    // anyone else starts learning ("favorite_course" with the favourite count of that moment).
    struct Enrolment {
        QString titleKey;
        QString event;
        QVariantMap properties;
    };
    static Enrolment enrolmentFor(const LMRTutorial& tutorial, bool enrolled,
                                  qsizetype favoriteCount);
    // The properties of "explore_course" when the overview is opened from a carousel card
    // (featured) or a tile.
    static QVariantMap exploreCourseProperties(const LMRTutorial& tutorial, bool featured,
                                               bool enrolled);
};

} // namespace quillo
