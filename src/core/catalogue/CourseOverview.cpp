/*
 * Computes the course overview's layout and texts as static functions. Line spacing and card size
 * depend on whether the device profile is an iPad and, on an iPad, on its orientation; sections
 * splits a card's height so that the description gets what remains. The other functions find a
 * course among the strip's courses by isEqual, style a prerequisite's title, read enrolment from
 * the course service's favourites, and build the analytics event name and properties for the
 * footer button and for opening the overview. No function keeps state between calls.
 */
#include "core/catalogue/CourseOverview.h"

#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/style/Color.h"
#include "core/style/Device.h"

#include <algorithm>
#include <cmath>

namespace quillo {

double CourseOverview::minimumLineSpacing(const DeviceProfile& profile) {
    return Device::iPad(profile) ? padLineSpacing : phoneLineSpacing;
}

// On a phone the card follows the screen: for 375 by 812 points it is floor(375) − 48 = 327 wide
// and 812 × 0.8 = 649.6 high. On an iPad it is one of two fixed sizes, chosen by orientation.
QSizeF CourseOverview::cardSize(const DeviceProfile& profile) {
    if (Device::iPad(profile))
        return Device::landscape(profile) ? padLandscapeCardSize : padPortraitCardSize;
    return {std::floor(profile.width()) - phoneCardWidthInset,
            std::floor(profile.height()) * phoneCardHeightShare};
}

CourseOverview::Sections CourseOverview::sections(double cardHeight, qsizetype prerequisiteCount,
                                                  const DeviceProfile& profile) {
    Sections sections;
    sections.header = Device::iPad(profile) ? padHeaderHeight : phoneHeaderHeight;
    sections.prerequisites = prerequisiteRowHeight * double(prerequisiteCount);
    sections.footer = footerHeight;
    // Example: a phone card 649.6 high with 2 prerequisites leaves 649.6 − 116 − 96 − 54 = 383.6
    // for the description. A negative remainder is clamped to 0, so the sections can then add up
    // to more than the card.
    sections.description =
        std::max(cardHeight - sections.header - sections.prerequisites - sections.footer, 0.0);
    return sections;
}

std::optional<qsizetype>
CourseOverview::indexOfTutorial(const QList<std::shared_ptr<LMRTutorial>>& tutorials,
                                const LMRTutorial& tutorial) {
    // The first course equal by isEqual wins, and its position in the list is the card index.
    const auto found = std::find_if(tutorials.cbegin(), tutorials.cend(),
                                    [&](const auto& each) { return each->isEqual(tutorial); });
    if (found == tutorials.cend())
        return std::nullopt;
    return qsizetype(found - tutorials.cbegin());
}

StyledText CourseOverview::prerequisiteTitle(const QString& title, const Font& font) {
    StyledText text(
        Localization::localizedFormat(QStringLiteral("CourseDetailPrerequisite"), {title}),
        {font, Color::mediumGray()});
    // An empty title is not searched, because indexOf of an empty string would match at 0. Only
    // the first occurrence of the title in the localised text is coloured; a translation without
    // it stays grey throughout.
    const qsizetype position = title.isEmpty() ? -1 : text.string().indexOf(title);
    if (position >= 0)
        text.setColor(Color::appColor(), position, title.size());
    return text;
}

bool CourseOverview::isEnrolled(const LMRTutorial& tutorial) {
    // The favourites are fetched anew on each call.
    const auto favorites = TutorialService::shared().favoriteTutorials();
    return std::any_of(favorites.cbegin(), favorites.cend(),
                       [&](const auto& each) { return each->isEqual(tutorial); });
}

CourseOverview::Enrolment CourseOverview::enrolmentFor(const LMRTutorial& tutorial, bool enrolled,
                                                       qsizetype favoriteCount) {
    // A course without an identifier reports 0 as its course ID, both here and in the explore
    // properties.
    const qint64 id = tutorial.tutorialId().value_or(0);
    if (enrolled)
        return {QStringLiteral("Continue"),
                AnalyticsConstants::openCourse(),
                {{AnalyticsConstants::courseID(), id},
                 {AnalyticsConstants::source(), AnalyticsConstants::courseOverviewScreen()}}};
    return {QStringLiteral("StartLearning"),
            AnalyticsConstants::favoriteCourse(),
            {{AnalyticsConstants::courseID(), id},
             {AnalyticsConstants::courseDifficulty(), tutorial.difficulty()},
             {AnalyticsConstants::favoriteCount(), qint64(favoriteCount)}}};
}

QVariantMap CourseOverview::exploreCourseProperties(const LMRTutorial& tutorial, bool featured,
                                                    bool enrolled) {
    return {{AnalyticsConstants::courseID(), tutorial.tutorialId().value_or(0)},
            {AnalyticsConstants::source(),
             featured ? AnalyticsConstants::featured() : AnalyticsConstants::list()},
            {AnalyticsConstants::favorited(), AnalyticsConstants::flag(enrolled)}};
}

} // namespace quillo
