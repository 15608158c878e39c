/*
 * Builds the texts, picture names and fonts of the chapter-end screen and of its up-next banner
 * from a chapter, its next chapter, its course and the device profile. make takes the font sizes
 * from ChapterEndLayout::metrics and chooses between a chapter that leads on and the course's last
 * chapter, filling the banner through ChapterEndBannerContent. The character number is drawn
 * separately with drawCharacter and passed in.
 */
#include "core/app/ChapterEndContent.h"

#include "core/app/ChapterEndLayout.h"

#include "core/content/LMRChapter.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/platform/RandomSource.h"
#include "core/style/Device.h"

namespace quillo {

namespace {
constexpr double phoneInstructionFontSize = 12;
constexpr double otherInstructionFontSize = 18;
} // namespace

ChapterEndBannerContent ChapterEndBannerContent::forChapter(const LMRChapter& chapter) {
    return {localized("UPNEXT"), chapter.imageName(), chapter.title()};
}

ChapterEndBannerContent ChapterEndBannerContent::forTutorial(const LMRTutorial& tutorial) {
    // A next course fills the banner with its own picture and title; otherwise the finished
    // course's picture appears under "CONGRATS" with "KeepLearning" as the title.
    if (const auto next = tutorial.nextTutorial())
        return {localized("UPNEXT"), next->imageName(), next->title()};
    return {localized("CONGRATS"), tutorial.imageName(), localized("KeepLearning")};
}

Font ChapterEndBannerContent::instructionFont(const DeviceProfile& profile) {
    return Font::mediumWithSize(Device::iPhone(profile) ? phoneInstructionFontSize
                                                        : otherInstructionFontSize);
}

int ChapterEndContent::drawCharacter(RandomSource& random) {
    // The +1 lines the draw up with the picture names, so a draw of 2 names
    // "course-end-character3".
    return 1 + int(random.uniform(characterCount));
}

ChapterEndContent ChapterEndContent::make(const LMRChapter& chapter, int character,
                                          const DeviceProfile& profile) {
    const ChapterEndLayout::Metrics metrics = ChapterEndLayout::metrics(profile);
    // Whether there is a next chapter decides the branch below; the course may be missing in
    // either one.
    const auto next = chapter.nextChapter();
    const auto tutorial = chapter.tutorial();
    const Font titleFont = Font::bookWithSize(metrics.titleFontSize);

    ChapterEndContent content;
    content.enjoyFont = Font::mediumWithSize(metrics.enjoyFontSize);
    if (next) {
        // Character 3 on a narrow phone gives "iPhone-course-end-character3-narrow".
        content.endImageName =
            devicePictureName(QStringLiteral("course-end-character%1").arg(character), profile);
        content.backgroundImageName =
            devicePictureName(QStringLiteral("chapter-end-background"), profile);
        content.title = titleText(Localization::localizedFormat(
                                      QStringLiteral("ChapterEndChapterTitle"), {chapter.title()}),
                                  chapter.title(), titleFont);
        content.enjoyText = localized("FeedbackEnjoyChapter");
        content.banner = ChapterEndBannerContent::forChapter(*next);
    } else {
        // Without a course the title is formatted with an empty name, which titleText leaves
        // unbolded, and the banner keeps its empty default; the background stays none in this
        // branch.
        const QString courseTitle = tutorial ? tutorial->title() : QString();
        content.endImageName = devicePictureName(QStringLiteral("chapter-end-image"), profile);
        content.title = titleText(
            Localization::localizedFormat(QStringLiteral("ChapterEndCourseTitle"), {courseTitle}),
            courseTitle, titleFont);
        content.enjoyText = localized("FeedbackEnjoyLastChapter");
        if (tutorial)
            content.banner = ChapterEndBannerContent::forTutorial(*tutorial);
    }
    return content;
}

QString ChapterEndContent::devicePictureName(const QString& base, const DeviceProfile& profile) {
    if (!Device::iPhone(profile))
        return QStringLiteral("iPad-") + base;
    QString name = QStringLiteral("iPhone-") + base;
    if (Device::iPhoneNarrow(profile))
        name += QStringLiteral("-narrow");
    return name;
}

StyledText ChapterEndContent::titleText(const QString& text, const QString& title,
                                        const Font& font) {
    StyledText styled(text, {font, std::nullopt});
    // QString::indexOf finds an empty string at 0, so this guard is what keeps an empty title from
    // bolding a zero-length run at the start.
    const qsizetype position = title.isEmpty() ? -1 : text.indexOf(title);
    if (position >= 0)
        styled.setFont(Font::boldWithSize(font.pointSize()), position, title.size());
    return styled;
}

} // namespace quillo
