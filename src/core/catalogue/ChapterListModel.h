#pragma once

#include "core/content/LessonProgress.h"
#include "core/style/Color.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace quillo {

class LMRChapter;
class LMRLesson;
class LMRTutorial;

// What the chapter list of a course shows and how it changes: one section per chapter, the
// lessons and challenges of the one open chapter as its rows, each row solved or not, and the
// table updates that opening and closing chapters ask for.
//
// At most one chapter is open. After a chapter has ended the list opens the following one on its
// next appearance; after the last chapter that index lies past the course: it stays marked and
// opens nothing. Table updates never name a section outside the course.
class ChapterListModel {
public:
    enum class CellType { lesson = 0, challenge = 1 };

    struct Header {
        QString title;
        QString lessonProgress;
        QString challengeProgress;
        bool expanded = false;
    };

    // The chapter picture: "<course>-chapter-<index>" for a chapter with at least one lesson
    // (challenges do not count), otherwise "mystery-icon" and no open/close arrow.
    struct ChapterPicture {
        QString imageName;
        bool showsArrow = false;
    };

    struct Row {
        CellType cellType = CellType::lesson;
        QString iconName;
        QString title;
        // A lesson without identifier is never solved.
        bool solved = false;
        // The accent colour when solved, grey otherwise.
        Color color() const;
    };

    struct Scroll {
        enum class Kind {
            // Brings the section, header and rows, into view with the least movement.
            revealSection,
            // Puts the section's header at the top.
            headerToTop,
        };
        Kind kind = Kind::revealSection;
        qsizetype section = 0;
        bool animated = false;
    };

    struct TableUpdate {
        // Sections to reload, ascending.
        QList<qsizetype> sections;
        bool animated = false;
        std::optional<Scroll> scroll;
    };

    explicit ChapterListModel(std::shared_ptr<LMRTutorial> tutorial = nullptr);

    // The course shown; none gives an empty list.
    const std::shared_ptr<LMRTutorial>& selectedTutorial() const { return m_tutorial; }
    void setSelectedTutorial(std::shared_ptr<LMRTutorial> tutorial) {
        m_tutorial = std::move(tutorial);
    }
    // Whether `tutorial` is the shown course (same identifier).
    bool showsTutorial(const LMRTutorial& tutorial) const;

    // Table content. Indexes outside the course answer nothing.
    qsizetype numberOfSections() const;
    qsizetype numberOfRowsInSection(qsizetype section) const;
    std::shared_ptr<LMRLesson> lessonAt(qsizetype chapterIndex, qsizetype lessonIndex) const;
    Header headerFor(qsizetype section) const;
    std::optional<Row> rowFor(qsizetype section, qsizetype row) const;
    static ChapterPicture chapterPicture(const LMRTutorial& tutorial, qsizetype section);

    // Reads the course's solved records and per-chapter progress texts from the progress service.
    void loadProgress();
    // What loadProgress() read: the course's solved records and, by chapter index, the solved of
    // total lessons and challenges.
    const QList<LessonProgress>& progresses() const { return m_progresses; }
    void setProgresses(QList<LessonProgress> progresses) { m_progresses = std::move(progresses); }
    const QMap<qint64, QString>& progressStringsForLessons() const {
        return m_progressStringsForLessons;
    }
    void setProgressStringsForLessons(QMap<qint64, QString> strings) {
        m_progressStringsForLessons = std::move(strings);
    }
    const QMap<qint64, QString>& progressStringsForChallenges() const {
        return m_progressStringsForChallenges;
    }
    void setProgressStringsForChallenges(QMap<qint64, QString> strings) {
        m_progressStringsForChallenges = std::move(strings);
    }

    // Expansion.
    bool isSectionExpanded(qsizetype section) const;
    const std::optional<qsizetype>& expandedChapter() const { return m_expandedChapter; }
    // The open chapter as a set of at most one index. Of several indexes handed in, the lowest
    // is opened and the others are logged and dropped; an empty set closes every chapter.
    QSet<qsizetype> expandedChapters() const;
    void setExpandedChapters(const QSet<qsizetype>& chapters);
    bool shouldExpandNextChapter() const { return m_shouldExpandNextChapter; }
    void setShouldExpandNextChapter(bool value) { m_shouldExpandNextChapter = value; }
    // A tap on a section header: closes it when open; otherwise closes the open chapter and opens
    // this one, animated, bringing it into view.
    TableUpdate headerTapped(qsizetype section);
    // The chapter handed in from outside; it becomes the one open chapter, or chapter 0 when none
    // is given. A chapter that is not the course's opens nothing.
    const std::shared_ptr<LMRChapter>& selectedChapter() const { return m_selectedChapter; }
    void setSelectedChapter(std::shared_ptr<LMRChapter> chapter);
    // Makes `index` the one open chapter.
    void setExpandedChapterIndex(qsizetype index) { m_expandedChapter = index; }
    // Closes the open chapter and opens the first one without animation, bringing it into view.
    TableUpdate expandFirstChapter();
    // The appearance step after a chapter ended: closes the open chapter and opens the next one
    // (chapter 0 when none was open) without animation, with the header of the chapter before it
    // at the top. Nothing when no chapter ended.
    std::optional<TableUpdate> expandNextChapterIfNeeded();

private:
    enum class ScrollPosition { none, top };
    std::optional<qsizetype> removeCurrentExpandedSection();
    TableUpdate expandSection(qsizetype section, std::optional<qsizetype> collapsed,
                              ScrollPosition position, bool animated);
    bool isValidSection(qsizetype section) const;
    // The sections among `sections` that the course has, ascending and without repeats.
    QList<qsizetype> validSections(QList<qsizetype> sections) const;

    std::shared_ptr<LMRTutorial> m_tutorial;
    std::shared_ptr<LMRChapter> m_selectedChapter;
    std::optional<qsizetype> m_expandedChapter;
    bool m_shouldExpandNextChapter = false;
    QList<LessonProgress> m_progresses;
    QMap<qint64, QString> m_progressStringsForLessons;
    QMap<qint64, QString> m_progressStringsForChallenges;
};

} // namespace quillo
