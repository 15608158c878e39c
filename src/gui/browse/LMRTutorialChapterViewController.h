#pragma once

#include "gui/browse/LMRTutorialsBaseViewController.h"

#include "core/app/ChapterEndViewControllerDelegate.h"
#include "core/catalogue/ChapterListModel.h"
#include "core/platform/NotificationCenter.h"
#include "core/player/LessonViewControllerDelegate.h"

#include <memory>

namespace quillo {

class LMRChapter;
class LMRLesson;
class LMRTutorial;
class LMRTutorialChapterTableViewCell;

// The chapter list of one course, and the owner of the lesson road: one section per chapter, the
// lessons and challenges of the open chapter as rows (solved ones in the accent colour), a click
// on a header opening or closing its chapter, a click on a row opening that lesson's screen from
// the bottom with the tab bar hidden. As the lesson screen's delegate it puts the next lesson in
// place of the finished one, and after a chapter's last lesson the chapter-end screen. As the
// chapter-end screen's delegate it puts the first lesson of the next chapter in its place, or, for
// a chapter it cannot start, goes back to the list, which then opens the following chapter.
// Progress is read again on every appearance and whenever "tutorialProgressWasFetched" names this
// course.
//
// Object names for tests: "tableView", headers "sectionHeaderView", rows "chapterTableViewCell".
class LMRTutorialChapterViewController : public LMRTutorialsBaseViewController,
                                         public LessonViewControllerDelegate,
                                         public ChapterEndViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr double padRowHeight = 78;
    static constexpr double phoneRowHeight = 50;
    static constexpr double padHeaderHeight = 105;
    static constexpr double phoneHeaderHeight = 78;

    // The catalogue course with that identifier; without one the list is empty.
    explicit LMRTutorialChapterViewController(qint64 tutorialID, QWidget* parent = nullptr);
    explicit LMRTutorialChapterViewController(std::shared_ptr<LMRTutorial> tutorial,
                                              QWidget* parent = nullptr);

    const std::shared_ptr<LMRTutorial>& selectedTutorial() const {
        return m_model.selectedTutorial();
    }
    // Shown from the next appearance on.
    void setSelectedTutorial(std::shared_ptr<LMRTutorial> tutorial) {
        m_model.setSelectedTutorial(std::move(tutorial));
    }
    const ChapterListModel& model() const { return m_model; }

    // The list's state, as its model keeps it; setting it changes nothing on screen until the
    // next reload.
    bool shouldExpandNextChapter() const { return m_model.shouldExpandNextChapter(); }
    void setShouldExpandNextChapter(bool value) { m_model.setShouldExpandNextChapter(value); }
    QSet<qsizetype> expandedChapters() const { return m_model.expandedChapters(); }
    void setExpandedChapters(const QSet<qsizetype>& chapters) {
        m_model.setExpandedChapters(chapters);
    }
    const QMap<qint64, QString>& progressStringsForLessons() const {
        return m_model.progressStringsForLessons();
    }
    void setProgressStringsForLessons(QMap<qint64, QString> strings) {
        m_model.setProgressStringsForLessons(std::move(strings));
    }
    const QMap<qint64, QString>& progressStringsForChallenges() const {
        return m_model.progressStringsForChallenges();
    }
    void setProgressStringsForChallenges(QMap<qint64, QString> strings) {
        m_model.setProgressStringsForChallenges(std::move(strings));
    }
    const QList<LessonProgress>& progresses() const { return m_model.progresses(); }
    void setProgresses(QList<LessonProgress> progresses) {
        m_model.setProgresses(std::move(progresses));
    }

    qsizetype numberOfSectionsInTableView(LMRTableView* tableView) override;
    qsizetype numberOfRowsInSection(LMRTableView* tableView, qsizetype section) override;
    LMRTableViewCell* cellForRowAtIndexPath(LMRTableView* tableView,
                                            const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(LMRTableView* tableView, const IndexPath& indexPath) override;
    LMRTableViewHeaderFooterView* viewForHeaderInSection(LMRTableView* tableView,
                                                         qsizetype section) override;
    double heightForHeaderInSection(LMRTableView* tableView, qsizetype section) override;
    void didSelectRowAtIndexPath(LMRTableView* tableView, const IndexPath& indexPath) override;

    // Opens the lesson screen of that lesson of that chapter; nothing for a lesson the course
    // does not have.
    void openLesson(qsizetype lessonIndex, qsizetype chapterIndex, bool animated);
    // Opens the first chapter in place of the open one, then its first lesson's screen.
    void openFirstLesson(bool animated);

    // The chapter to show open (none: the first), from the next reload on.
    const std::shared_ptr<LMRChapter>& selectedChapter() const { return m_model.selectedChapter(); }
    void setSelectedChapter(const std::shared_ptr<LMRChapter>& chapter);
    void setExpandedChapterIndex(qsizetype index);

    // Fills a row as the table does before showing it, and gives it a new selected background.
    void displayChapterCell(LMRTutorialChapterTableViewCell* cell, const IndexPath& indexPath);

    // The sibling application when it is installed, otherwise the sheet that offers it, named as
    // shown from here.
    void openOrDownloadTavo();

    // Closes every chapter and reloads the whole table.
    void handleMultipleChaptersExpandableDisabledNotification(const Notification& notification);

    void startLesson(const std::shared_ptr<LMRLesson>& lesson, QObject* from,
                     bool animated) override;
    void showChapterEndFor(const std::shared_ptr<LMRChapter>& chapter, QObject* from) override;
    // A chapter of the course with lessons starts at its first one; any other brings the list
    // back with the following chapter open.
    void openChapter(const std::shared_ptr<LMRChapter>& chapter, QObject* from) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void setupTableViewWithStyle(LMRTableView::Style style) override;
    void configureTableViewCell(LMRTableViewCell* cell, const IndexPath& indexPath) override;

private:
    void handleTutorialProgressRefreshedNotitication(const Notification& notification);
    void applyTableUpdate(const ChapterListModel::TableUpdate& update);
    void fillChapterCell(LMRTutorialChapterTableViewCell* cell, const IndexPath& indexPath,
                         bool newSelectedBackground);
    // The one place that makes and pushes a lesson screen.
    void pushLessonScreen(const std::shared_ptr<LMRLesson>& lesson, bool animated);
    // Takes the screen that asked for a replacement off the stack.
    void removeSender(QObject* from);

    ChapterListModel m_model;
    // Lesson screens hold their delegate weakly: this handle, which owns nothing, goes with the
    // list.
    std::shared_ptr<LessonViewControllerDelegate> m_delegateHandle;
};

} // namespace quillo
