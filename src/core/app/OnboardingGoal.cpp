/*
 * Builds the tiles of the onboarding goal page. A local helper fills one tile from a localisation
 * key, two colours, an image name and an optional course id. goalsForType lists the three course
 * tiles in display order and adds a final tile without a course for every variant except new_.
 */
#include "core/app/OnboardingGoal.h"

#include "core/constants/GeneralConstants.h"
#include "core/platform/Localization.h"

namespace quillo {

namespace {
OnboardingGoal goal(const char* titleKey, const Color& background, const Color& border,
                    const char* image, std::optional<qint64> course) {
    OnboardingGoal made;
    made.title = Localization::localizedString(QLatin1String(titleKey));
    made.backgroundColor = background;
    made.borderColor = border;
    made.image = QLatin1String(image);
    made.course = course;
    return made;
}
} // namespace

QList<OnboardingGoal> OnboardingGoal::goalsForType(OnboardingGoalType type) {
    QList<OnboardingGoal> goals{
        goal("OnboardingGoalApp", Color::tavoLightYellow(), Color::tavoYellow(), "app_task_icon",
             GeneralConstants::swiftTutorialID()),
        goal("OnboardingGoalWebsite", Color::tavoLightGreen(), Color::tavoGreen(),
             "website_task_icon", GeneralConstants::HTMLTutorialID()),
        goal("OnboardingGoalHacking", Color::tavoLightPurple(), Color::tavoPurple(),
             "hacking_task_icon", GeneralConstants::hackingTutorialID()),
    };
    // Any type other than new_ gets the fourth, course-less tile, so a learner new to programming
    // sees three tiles and an experienced one sees four.
    if (type != OnboardingGoalType::new_)
        goals.append(goal("OnboardingGoalImprove", Color::lightBorder(), Color::mediumGray(),
                          "programming_task_icon", std::nullopt));
    return goals;
}

} // namespace quillo
