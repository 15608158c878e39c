#pragma once

#include <QObject>

#include <memory>

namespace quillo {

class LMRChapter;
class LMRLesson;

// The owner of a lesson screen (the chapter list): asked for what follows a finished lesson.
// It replaces the screen `from` with what it shows.
class LessonViewControllerDelegate {
public:
    virtual ~LessonViewControllerDelegate() = default;

    // Opens this lesson in place of the screen; the lesson screen sends its next lesson with
    // animated false.
    virtual void startLesson(const std::shared_ptr<LMRLesson>& lesson, QObject* from,
                             bool animated) = 0;
    // Shows the chapter-end screen for this chapter in place of the screen.
    virtual void showChapterEndFor(const std::shared_ptr<LMRChapter>& chapter, QObject* from) = 0;
};

} // namespace quillo
