#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace quillo {

class LMRChapter;
class LMRLesson;
class LMRTutorial;

// What the sheet reports on: a lesson (its report button) or a chapter that was not enjoyed.
enum class ReportingType { lesson, chapter };

// One reason the learner can choose.
struct ReportOption {
    // Localised.
    QString title;
    // What the backend and analytics receive.
    QString code;
    // The text must hold at least one character before the reason can be sent.
    bool requiresExplanation = false;
};

// The report and chapter-feedback sheet without its views: its texts, reasons, text limit and
// button rule, and the one request it sends. Sending does not wait for the answer; the answer
// goes to analytics, except when the request could not be sent at all (a course without a
// version): then no event follows. The sheet sends once: its button works a single time, and a
// chapter sheet closed any other way sends its feedback then, unless it already has.
//
// What the button sent and the backend did not take is lost, and the sheet has closed by then:
// one notice over the screen in front, by then the one beneath the sheet, says so ("NotSentTitle"
// with "ReportNotSentMessage" or "FeedbackNotSentMessage", and "OK";
// AlertPresenter::presentApplicationNotice). There is none for feedback sent by closing the sheet,
// for a request dropped by a logout or made with no one signed in, nor when nothing was sent.
class ReportSheet {
public:
    static constexpr qsizetype maximumNumberOfCharacters = 1000;

    explicit ReportSheet(std::shared_ptr<LMRLesson> lesson);
    explicit ReportSheet(std::shared_ptr<LMRChapter> chapter);

    ReportingType type() const { return m_type; }
    // Localised title and button title.
    QString title() const;
    QString buttonTitle() const;
    // The lesson's report identifier; none on a chapter sheet, which shows no file label.
    std::optional<QString> fileLabelText() const;
    // The analytics screen, also the name of the event that reports the answer.
    QString screenName() const;

    const QList<ReportOption>& reportingOptions() const { return m_options; }
    const ReportOption* chosenOption() const;
    void chooseOption(qsizetype index);
    // The placeholder of the text: "(optional)" is added for a reason that needs no explanation.
    QString placeholderText() const;

    // User-perceived characters: an emoji or a letter with its accents counts once.
    static qsizetype characterCount(const QString& text);
    // Whether the text fits the limit; an edit that would pass it is refused whole.
    static bool acceptsText(const QString& text);
    bool reportButtonEnabled(const QString& text) const;

    // The body the backend receives besides what the course service adds; a chapter sheet
    // without a reason sends none.
    QJsonObject requestParameters(const QString& text) const;
    // The properties of the event that reports the answer.
    QVariantMap eventProperties(const QString& text, bool succeeded) const;
    // What every report and feedback event carries: the course, the reason, whether the call
    // succeeded and whether a description was given.
    static QVariantMap feedbackEventProperties(const LMRTutorial* course, const QString& reason,
                                               bool succeeded, bool descriptionGiven);

    // The button: sends the report or the feedback, once.
    void send(const QString& text);
    // Any other way of closing: a chapter sheet that has sent nothing sends its feedback now.
    void closing(const QString& text);
    bool sent() const { return m_sent; }

private:
    // `byButton`: a refusal is told to the learner.
    void submit(const QString& text, bool byButton);
    // Tracks the event of the answer with what the sheet holds now.
    std::function<void()> answerTracker(const QString& text, bool succeeded) const;
    std::shared_ptr<LMRTutorial> tutorial() const;
    QString pick(const QString& lessonValue, const QString& chapterValue) const;

    ReportingType m_type;
    std::shared_ptr<LMRLesson> m_lesson;
    std::shared_ptr<LMRChapter> m_chapter;
    QList<ReportOption> m_options;
    std::optional<qsizetype> m_chosen;
    bool m_sent = false;
};

} // namespace quillo
