#pragma once

#include "core/content/LMRLessonParser.h"
#include "core/content/LMRModuleElementSelectionOption.h"
#include "core/player/LessonStatus.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quillo {

class LMRModuleElementOutput;
class LMRModuleMultipleChoice;

// The views of the lesson screen's column.
enum class ModuleViewKind {
    webView,
    ordering,
    multipleChoice,
    text,
    code,
    codeOutput, // the output card under a code module
};

// One view of the column, in column order.
struct ModuleViewPlan {
    ModuleViewKind kind = ModuleViewKind::text;
    // The module the view shows; for the output card, the code module it stands under.
    std::shared_ptr<const LMRModule> module;
    // Show the view made earlier for this module identifier (or the output card made earlier)
    // again, visible, instead of making one. A view that is not reused is made anew and replaces
    // the one kept under the identifier.
    bool reuse = false;
    // A new text or code view that holds the inline selection gap (it becomes the screen's
    // view with the selection), or the input field (its view with the input).
    bool holdsSelection = false;
    bool holdsInput = false;
    // The output card only: the element it shows, and whether a new card shows its fixed output
    // at once (it is made while an answer stands, or it is not the answer card).
    std::shared_ptr<const LMRModuleElementOutput> output;
    bool showFixedOutput = false;
    // The output card only: it shows the outputs of the learner's answer, so once made it keeps
    // the visibility the flow gives it. Every other card shows with its module.
    bool answerCard = false;
    // Space above the view in points: none for the first view and below a text view for a text
    // or code view (a paragraph after a paragraph, code after its explanation), else 8.
    double spacingAbove = 0;
};

// What one assembly asks of the screen. The column is emptied and filled with `views`.
struct ModuleAssemblyPlan {
    // The views were all made anew for the start status.
    bool reset = false;
    QList<ModuleViewPlan> views;
    // Make the solve button bar with this title; it is made once per screen.
    std::optional<QString> solveButtonTitle;
    // Make the options bar of the inline selection with these options, or, when it exists,
    // give it these options and reload its cards.
    std::optional<QList<LMRModuleElementSelectionOption>> selectionOptions;
};

// Which views the lesson screen has for a status: the module views, made once per module and
// reused by module identifier until a reset, the output card, the solve button bar and the
// options bar; and the lesson types met while making them.
class ModuleAssembly {
public:
    // The bottom bar the screen places: the options bar when there is one, else the solve
    // button bar.
    enum class BottomBar { none, selectionOptions, solveButton };

    // The views of the modules shown for the status, in module order. With reset every view and
    // output card is made anew. A module of another kind gets no view. Every shown code module
    // with an output element has its own output card right under it, kept by the module's
    // identifier like the module views. The solve button bar is made for an ordering or
    // multiple-choice module and for a lesson that needs no answer, even one without any module
    // view, so the learner can always move on.
    ModuleAssemblyPlan assemble(const LMRModules& modules, LessonStatus status, bool reset,
                                bool actionRequired);

    // "multiple_choice", "ordering", "web_view", "selection", "input" and "informative".
    const QSet<QString>& lessonTypes() const { return m_lessonTypes; }
    bool hasSolveButton() const { return m_hasSolveButton; }
    bool hasSelectionOptionsView() const { return m_hasSelectionOptionsView; }
    BottomBar placedBottomBar() const;
    // A text or code view holds the inline selection gap.
    bool hasViewWithSelection() const { return m_hasViewWithSelection; }
    // The identifier of the code module whose card shows the outputs of the learner's answer
    // (the input's run or the chosen option), once that card is made; none in a lesson without
    // an input or a selection. It is the card of the code module that holds the input or the
    // selection; when that module has no output, the card of the lesson's first code module with
    // one.
    std::optional<QString> answerOutputCard() const;
    // The module of the multiple-choice view; none until that view is made.
    const std::shared_ptr<const LMRModuleMultipleChoice>& multipleChoiceModule() const {
        return m_multipleChoiceModule;
    }
    // The identifiers of the modules that have a view and are not always shown.
    QStringList conditionalModuleViews(const LMRModules& modules) const;

private:
    void makeView(bool actionRequired, ModuleViewPlan& view, ModuleAssemblyPlan& plan);
    void walkElements(ModuleViewPlan& view, ModuleAssemblyPlan& plan);
    void setupSolveButtonView(bool actionRequired, ModuleAssemblyPlan& plan);

    static std::shared_ptr<const LMRModule> answerCardModuleOf(const LMRModules& modules);

    QSet<QString> m_viewsDictionary;
    // The code modules whose output cards were made.
    QSet<QString> m_outputCards;
    QString m_answerCardModule;
    QSet<QString> m_lessonTypes;
    bool m_hasSolveButton = false;
    bool m_hasSelectionOptionsView = false;
    bool m_hasViewWithSelection = false;
    std::shared_ptr<const LMRModuleMultipleChoice> m_multipleChoiceModule;
};

} // namespace quillo
