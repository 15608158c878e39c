/*
 * Holds the state of a report sheet, which is either a lesson report or a chapter's not-enjoyed
 * feedback, chosen by the constructor. That type decides the option list, the texts, the screen
 * name and the request's shape. chooseOption records an index into the options, and the button
 * state, the placeholder and the request all read it. send and closing both go through submit,
 * which runs at most once because of m_sent and hands the request with two analytics callbacks to
 * TutorialService.
 */
#include "core/app/ReportSheet.h"

#include "core/app/ChapterEndFlow.h"

#include "core/analytics/AnalyticsService.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/network/HttpError.h"
#include "core/platform/AlertPresenter.h"
#include "core/platform/Localization.h"

#include <QTextBoundaryFinder>

namespace quillo {

namespace {

// Lessons and chapters differ only in the first option. The indexes used by chooseOption are 0 for
// that option, 1 for too difficult and 2 for other, and only "Other" requires an explanation.
QList<ReportOption> optionsFor(ReportingType type) {
    QList<ReportOption> options;
    if (type == ReportingType::lesson)
        options.append({localized("ContentError"), AnalyticsConstants::contentError(), false});
    else
        options.append({localized("TooBoring"), QStringLiteral("boring"), false});
    options.append({localized("TooDifficult"), AnalyticsConstants::tooDifficult(), false});
    options.append({localized("Other"), AnalyticsConstants::other(), true});
    return options;
}
} // namespace

ReportSheet::ReportSheet(std::shared_ptr<LMRLesson> lesson)
    : m_type(ReportingType::lesson), m_lesson(std::move(lesson)), m_options(optionsFor(m_type)) {}

ReportSheet::ReportSheet(std::shared_ptr<LMRChapter> chapter)
    : m_type(ReportingType::chapter), m_chapter(std::move(chapter)), m_options(optionsFor(m_type)) {
}

QString ReportSheet::pick(const QString& lessonValue, const QString& chapterValue) const {
    return m_type == ReportingType::lesson ? lessonValue : chapterValue;
}

QString ReportSheet::title() const {
    return pick(localized("ReportLesson"), localized("ProvideFeedback"));
}

QString ReportSheet::buttonTitle() const {
    return pick(localized("Report"), localized("Submit"));
}

std::optional<QString> ReportSheet::fileLabelText() const {
    if (m_type == ReportingType::chapter)
        return std::nullopt;
    // A chapter has no file label; a lesson sheet without a lesson shows an empty one.
    return m_lesson ? m_lesson->lessonReportIdentifier() : QString();
}

QString ReportSheet::screenName() const {
    return pick(AnalyticsConstants::reportLessonScreen(),
                AnalyticsConstants::chapterFeedbackScreen());
}

const ReportOption* ReportSheet::chosenOption() const {
    // m_chosen is set only through the range check below, so at() stays in range.
    return m_chosen ? &m_options.at(*m_chosen) : nullptr;
}

void ReportSheet::chooseOption(qsizetype index) {
    // An index out of range leaves the previous choice unchanged.
    if (index >= 0 && index < m_options.size())
        m_chosen = index;
}

QString ReportSheet::placeholderText() const {
    QString text = localized("ReportTextViewPlaceholder");
    const ReportOption* option = chosenOption();
    // "(optional)" is added only once an option is chosen that needs no explanation; with no
    // choice the plain text is shown.
    if (option && !option->requiresExplanation)
        text += u' ' + localized("(optional)");
    return text;
}

// Counts grapheme clusters rather than UTF-16 units: an emoji stored as a surrogate pair counts 1.
// For "ab" the boundaries are 1 and 2, then -1 ends the loop, giving 2; empty text gives 0.
qsizetype ReportSheet::characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool ReportSheet::acceptsText(const QString& text) {
    return characterCount(text) <= maximumNumberOfCharacters;
}

bool ReportSheet::reportButtonEnabled(const QString& text) const {
    const ReportOption* option = chosenOption();
    if (m_sent || !option)
        return false;
    // Any non-empty text satisfies an option that requires explanation, including text of only
    // spaces.
    return !option->requiresExplanation || !text.isEmpty();
}

QJsonObject ReportSheet::requestParameters(const QString& text) const {
    const ReportOption* option = chosenOption();
    // A lesson request always carries both keys, with an empty option code when nothing is chosen.
    // A chapter request without a choice is empty.
    if (m_type == ReportingType::lesson) {
        return {{QStringLiteral("reportOption"), option ? option->code : QString()},
                {QStringLiteral("reportText"), text}};
    }
    if (!option)
        return {};
    return {{QStringLiteral("feedbackOption"), option->code},
            {QStringLiteral("feedbackText"), text},
            {QStringLiteral("enjoy"), false}};
}

QVariantMap ReportSheet::eventProperties(const QString& text, bool succeeded) const {
    const ReportOption* option = chosenOption();
    // Closing a chapter sheet without a choice reports the reason as the "none" constant.
    const QString reason = option ? option->code : AnalyticsConstants::none();
    // A chapter's sheet is its not-enjoyed feedback, reported as the chapter end reports it.
    if (m_type == ReportingType::chapter && m_chapter)
        return ChapterEndFlow::chapterFeedbackEventProperties(*m_chapter, false, reason, succeeded,
                                                              !text.isEmpty());
    // A lesson's event carries the course fields, plus the lesson id when the lesson has one.
    QVariantMap properties =
        feedbackEventProperties(tutorial().get(), reason, succeeded, !text.isEmpty());
    if (m_lesson && m_lesson->lessonId())
        properties.insert(AnalyticsConstants::lessonID(), *m_lesson->lessonId());
    return properties;
}

QVariantMap ReportSheet::feedbackEventProperties(const LMRTutorial* course, const QString& reason,
                                                 bool succeeded, bool descriptionGiven) {
    QVariantMap properties;
    // The course id and version are added only when present.
    if (course && course->tutorialId())
        properties.insert(AnalyticsConstants::courseID(), *course->tutorialId());
    if (course && course->tutorialVersion())
        properties.insert(AnalyticsConstants::courseVersion(), *course->tutorialVersion());
    properties.insert(AnalyticsConstants::reason(), reason);
    properties.insert(AnalyticsConstants::success(), AnalyticsConstants::flag(succeeded));
    properties.insert(AnalyticsConstants::descriptionGiven(),
                      AnalyticsConstants::flag(descriptionGiven));
    return properties;
}

void ReportSheet::send(const QString& text) {
    if (!m_sent)
        submit(text, true);
}

void ReportSheet::closing(const QString& text) {
    // Closing an unsent chapter sheet still submits its feedback, but with byButton false no
    // notice is shown on failure. Closing a lesson sheet sends nothing.
    if (m_type == ReportingType::chapter && !m_sent)
        submit(text, false);
}

void ReportSheet::submit(const QString& text, bool byButton) {
    // Marked sent before the course check, so a sheet without a course disables its button while
    // requesting and tracking nothing.
    m_sent = true;
    if (!tutorial())
        return;
    auto success = answerTracker(text, true);
    const QString notSentMessageKey =
        pick(QStringLiteral("ReportNotSentMessage"), QStringLiteral("FeedbackNotSentMessage"));
    auto failure = [track = answerTracker(text, false), byButton,
                    notSentMessageKey](const HttpError& error) {
        // A request that was never sent (a course without a version) has no answer to track.
        if (error.kind() == HttpError::Kind::NotSent)
            return;
        track();
        // Dropped by a logout, or with no one signed in: nothing the learner wrote was refused.
        const bool refused = error.kind() != HttpError::Kind::Cancelled &&
                             error.kind() != HttpError::Kind::NotSignedIn;
        if (byButton && refused)
            AlertPresenter::presentApplicationNotice(QStringLiteral("NotSentTitle"),
                                                     notSentMessageKey);
    };
    // A non-null course implies the matching object is set, since each constructor sets only one
    // of m_lesson and m_chapter. A chapter's feedback is sent even without a choice, but a lesson
    // report needs one; otherwise nothing is sent or tracked.
    if (m_type == ReportingType::chapter) {
        TutorialService::shared().provideFeedbackFor(*m_chapter, false, requestParameters(text),
                                                     std::move(success), std::move(failure));
    } else if (chosenOption()) {
        TutorialService::shared().reportLesson(*m_lesson, requestParameters(text),
                                               std::move(success), std::move(failure));
    }
}

std::function<void()> ReportSheet::answerTracker(const QString& text, bool succeeded) const {
    // The event describes the request as it was sent, whenever the answer comes.
    return [event = screenName(), properties = eventProperties(text, succeeded)] {
        AnalyticsService::trackEvent(event, properties);
    };
}

// A lesson's course comes first; with neither a lesson nor a chapter there is none.
std::shared_ptr<LMRTutorial> ReportSheet::tutorial() const {
    if (m_lesson)
        return m_lesson->tutorial();
    return m_chapter ? m_chapter->tutorial() : nullptr;
}

} // namespace quillo
