#pragma once

#include <QObject>

#include <memory>

namespace quillo {

class LMRChapter;

// The owner of a chapter-end screen (the chapter list), asked to take the learner into the
// chapter that follows the finished one.
class ChapterEndViewControllerDelegate {
public:
    virtual ~ChapterEndViewControllerDelegate() = default;

    // Opens the chapter in place of the chapter-end screen `from`.
    virtual void openChapter(const std::shared_ptr<LMRChapter>& chapter, QObject* from) = 0;
};

} // namespace quillo
