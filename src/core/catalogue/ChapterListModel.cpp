/*
 * Builds the chapter table of one course from its chapters and the progress service's records. A
 * single optional open-chapter index decides which section has rows. Header progress texts come
 * from maps that loadProgress fills, keyed by chapter index. Opening and closing return a
 * TableUpdate of sections to reload, filtered to the course and sorted, plus an optional scroll
 * for the caller to apply. setExpandedChapterIndex and setSelectedChapter move the index without
 * returning any update.
 */
#include "core/catalogue/ChapterListModel.h"

#include "core/catalogue/LMRProgress.h"
#include "core/catalogue/ProgressService.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/BreadcrumbLog.h"

#include <algorithm>

namespace quillo {

Color ChapterListModel::Row::color() const {
    return solved ? Color::appColor() : Color::mediumGray();
}

ChapterListModel::ChapterListModel(std::shared_ptr<LMRTutorial> tutorial)
    : m_tutorial(std::move(tutorial)) {}

bool ChapterListModel::showsTutorial(const LMRTutorial& tutorial) const {
    // Two courses without identifier compare equal, since both identifiers are empty.
    return m_tutorial && tutorial.tutorialId() == m_tutorial->tutorialId();
}

qsizetype ChapterListModel::numberOfSections() const {
    return m_tutorial ? m_tutorial->chapters().size() : 0;
}

qsizetype ChapterListModel::numberOfRowsInSection(qsizetype section) const {
    if (!isValidSection(section) || !isSectionExpanded(section))
        return 0;
    // Validity is checked first, so at() never sees an index outside the chapters.
    return m_tutorial->chapters().at(section)->lessonsAndChallenges().size();
}

std::shared_ptr<LMRLesson> ChapterListModel::lessonAt(qsizetype chapterIndex,
                                                      qsizetype lessonIndex) const {
    if (!isValidSection(chapterIndex))
        return nullptr;
    const auto items = m_tutorial->chapters().at(chapterIndex)->lessonsAndChallenges();
    // A lesson index out of range gives null instead of failing; rowFor relies on this to answer
    // nothing.
    return lessonIndex >= 0 && lessonIndex < items.size() ? items.at(lessonIndex) : nullptr;
}

ChapterListModel::Header ChapterListModel::headerFor(qsizetype section) const {
    Header header;
    if (isValidSection(section))
        header.title = m_tutorial->chapters().at(section)->title();
    // A missing key gives an empty text, so a chapter without loaded progress, or one outside the
    // course, shows empty progress.
    header.lessonProgress = m_progressStringsForLessons.value(section);
    header.challengeProgress = m_progressStringsForChallenges.value(section);
    header.expanded = isSectionExpanded(section);
    return header;
}

std::optional<ChapterListModel::Row> ChapterListModel::rowFor(qsizetype section,
                                                              qsizetype row) const {
    const auto lesson = lessonAt(section, row);
    if (!lesson)
        return std::nullopt;
    Row result;
    result.cellType = lesson->isChallenge() ? CellType::challenge : CellType::lesson;
    result.iconName = lesson->isChallenge() ? QStringLiteral("chapter-challenge-icon")
                                            : QStringLiteral("chapter-lesson-icon");
    result.title = lesson->title();
    const auto& lessonId = lesson->lessonId();
    // Solved when any loaded record carries the lesson's identifier; each row scans the whole
    // list.
    result.solved = lessonId && std::any_of(m_progresses.begin(), m_progresses.end(),
                                            [&](const LessonProgress& progress) {
                                                return progress.lessonId() == *lessonId;
                                            });
    return result;
}

ChapterListModel::ChapterPicture ChapterListModel::chapterPicture(const LMRTutorial& tutorial,
                                                                  qsizetype section) {
    const auto& chapters = tutorial.chapters();
    // Only lessons() counts, so a chapter holding only challenges gets the mystery icon; course
    // 12, section 3 with a lesson gives "12-chapter-3".
    const bool hasLessons =
        section >= 0 && section < chapters.size() && !chapters.at(section)->lessons().isEmpty();
    if (!hasLessons || !tutorial.tutorialId())
        return {QStringLiteral("mystery-icon"), false};
    return {QStringLiteral("%1-chapter-%2").arg(*tutorial.tutorialId()).arg(section), true};
}

void ChapterListModel::loadProgress() {
    if (!m_tutorial)
        return;
    m_progresses = ProgressService::shared().lessonProgressForTutorial(*m_tutorial);
    // Each load replaces the records and both maps whole.
    m_progressStringsForLessons =
        LMRProgress::lessonProgressStringsForAllChaptersInTutorial(*m_tutorial);
    m_progressStringsForChallenges =
        LMRProgress::challengeProgressStringsForAllChaptersInTutorial(*m_tutorial);
}

bool ChapterListModel::isSectionExpanded(qsizetype section) const {
    return m_expandedChapter == section;
}

QSet<qsizetype> ChapterListModel::expandedChapters() const {
    if (m_expandedChapter)
        return {*m_expandedChapter};
    return {};
}

void ChapterListModel::setExpandedChapters(const QSet<qsizetype>& chapters) {
    if (chapters.isEmpty()) {
        m_expandedChapter.reset();
        return;
    }
    // Example: {4, 2, 7} opens chapter 2 and logs that 2 more were dropped.
    const qsizetype lowest = *std::min_element(chapters.cbegin(), chapters.cend());
    if (chapters.size() > 1)
        CrashLog(u"Only one chapter opens at a time: chapter %ld opens, %ld more are dropped",
                 {lowest, chapters.size() - 1});
    m_expandedChapter = lowest;
}

ChapterListModel::TableUpdate ChapterListModel::headerTapped(qsizetype section) {
    if (isSectionExpanded(section)) {
        m_expandedChapter.reset();
        // Closing reloads just that section, animated, with no scroll.
        return {validSections({section}), true, std::nullopt};
    }
    // The open chapter is taken out first so that both are reloaded: tapping 3 while 1 is open
    // reloads [1, 3].
    const auto collapsed = removeCurrentExpandedSection();
    return expandSection(section, collapsed, ScrollPosition::none, true);
}

void ChapterListModel::setSelectedChapter(std::shared_ptr<LMRChapter> chapter) {
    m_selectedChapter = std::move(chapter);
    if (!m_selectedChapter) {
        // Index 0 is set even for a course with no chapters; it then matches no real section.
        setExpandedChapterIndex(0);
        return;
    }
    // indexOf compares shared pointers, so the chapter must be the same object the course holds.
    const qsizetype index = m_tutorial ? m_tutorial->chapters().indexOf(m_selectedChapter) : -1;
    if (index >= 0)
        setExpandedChapterIndex(index);
    else
        m_expandedChapter.reset();
}

ChapterListModel::TableUpdate ChapterListModel::expandFirstChapter() {
    const auto collapsed = removeCurrentExpandedSection();
    return expandSection(0, collapsed, ScrollPosition::none, false);
}

std::optional<ChapterListModel::TableUpdate> ChapterListModel::expandNextChapterIfNeeded() {
    if (!m_shouldExpandNextChapter)
        return std::nullopt;
    // Example: with chapter 2 open, chapter 3 opens; in a 5-chapter course, after chapter 4 the
    // index becomes 5, which reloads and scrolls nothing.
    const qsizetype next = m_expandedChapter ? *m_expandedChapter + 1 : 0;
    const auto collapsed = removeCurrentExpandedSection();
    TableUpdate update = expandSection(next, collapsed, ScrollPosition::top, false);
    // Cleared only after expanding, so the step runs once per ended chapter.
    m_shouldExpandNextChapter = false;
    return update;
}

std::optional<qsizetype> ChapterListModel::removeCurrentExpandedSection() {
    // Returns the old index and leaves no chapter open.
    return std::exchange(m_expandedChapter, std::nullopt);
}

ChapterListModel::TableUpdate ChapterListModel::expandSection(qsizetype section,
                                                              std::optional<qsizetype> collapsed,
                                                              ScrollPosition position,
                                                              bool animated) {
    // Set even when outside the course; validSections and the check below keep the update inside
    // it.
    m_expandedChapter = section;
    QList<qsizetype> sections{section};
    if (collapsed)
        sections.append(*collapsed);
    TableUpdate update{validSections(sections), animated, std::nullopt};
    // A top scroll targets the header before: opening 3 puts header 2 at the top, while opening 0
    // stays on 0 through max.
    const qsizetype target =
        position == ScrollPosition::none ? section : std::max<qsizetype>(section - 1, 0);
    // An invalid target gives no scroll; only the collapsed section, if valid, is reloaded.
    if (isValidSection(target)) {
        const auto kind = position == ScrollPosition::none ? Scroll::Kind::revealSection
                                                           : Scroll::Kind::headerToTop;
        update.scroll = Scroll{kind, target, animated};
    }
    return update;
}

bool ChapterListModel::isValidSection(qsizetype section) const {
    return section >= 0 && section < numberOfSections();
}

QList<qsizetype> ChapterListModel::validSections(QList<qsizetype> sections) const {
    sections.removeIf([this](qsizetype section) { return !isValidSection(section); });
    // std::unique removes only adjacent repeats, so sorting must come first: [3, 1, 3, 9] in a
    // 4-chapter course becomes [1, 3].
    std::sort(sections.begin(), sections.end());
    sections.erase(std::unique(sections.begin(), sections.end()), sections.end());
    return sections;
}

} // namespace quillo
