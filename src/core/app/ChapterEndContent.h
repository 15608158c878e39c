#pragma once

#include "core/style/DeviceProfile.h"
#include "core/style/Font.h"
#include "core/style/StyledText.h"

#include <QString>

#include <optional>

namespace quillo {

class LMRChapter;
class LMRTutorial;
class RandomSource;

// What the up-next banner of a chapter end shows: the next chapter, the next course, or the
// finished course itself.
struct ChapterEndBannerContent {
    // The localised "UPNEXT", or "CONGRATS" for a finished course.
    QString instruction;
    QString imageName;
    QString title;

    static ChapterEndBannerContent forChapter(const LMRChapter& chapter);
    // The course's next course when it has one, otherwise the finished course under
    // "KeepLearning".
    static ChapterEndBannerContent forTutorial(const LMRTutorial& tutorial);

    // Medium, 12 points on phones and 18 on every other idiom.
    static Font instructionFont(const DeviceProfile& profile = DeviceProfile::current());
};

// What the chapter-end screen shows for a finished chapter: the end picture (one of five
// characters while the course goes on, the course's end picture after its last chapter), the
// background picture behind it, the title, the enjoy question and the banner.
struct ChapterEndContent {
    static constexpr int characterCount = 5;

    QString endImageName;
    // None after the course's last chapter.
    std::optional<QString> backgroundImageName;
    StyledText title;
    QString enjoyText;
    Font enjoyFont;
    ChapterEndBannerContent banner;

    // A character number from 1 to characterCount, drawn uniformly.
    static int drawCharacter(RandomSource& random);
    // The content for the chapter with that character; after the last chapter the course (the
    // chapter's) names the title and the banner.
    static ChapterEndContent make(const LMRChapter& chapter, int character,
                                  const DeviceProfile& profile = DeviceProfile::current());

    // "iPhone-<base>", with "-narrow" on a 320-point-wide phone; "iPad-<base>" on every other
    // idiom.
    static QString devicePictureName(const QString& base, const DeviceProfile& profile);
    // The text in `font` with the first occurrence of `title` in the bold of the same size. An
    // empty title, or one the text does not hold, leaves the whole text in `font`.
    static StyledText titleText(const QString& text, const QString& title, const Font& font);
};

} // namespace quillo
