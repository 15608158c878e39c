/*
 * Turns a lesson's modules and answer status into a plan of column views, and keeps state across
 * calls: which module identifiers already have a view or an output card, the answer card module,
 * the lesson types met, and whether the solve button and options bar exist. `assemble` drives the
 * work through `answerCardModuleOf`, `makeView`, `walkElements` and `append`. The getters read
 * what the latest call left behind.
 */
#include "core/player/ModuleAssembly.h"

#include "core/constants/AnalyticsConstants.h"
#include "core/content/LMRModuleCode.h"
#include "core/content/LMRModuleElementInputField.h"
#include "core/content/LMRModuleElementOutput.h"
#include "core/content/LMRModuleElementSelection.h"
#include "core/content/LMRModuleMultipleChoice.h"
#include "core/content/LMRModuleOrdering.h"
#include "core/content/LMRModuleText.h"
#include "core/content/LMRModuleWebView.h"
#include "core/platform/Localization.h"
#include "core/player/LessonLayout.h"

#include <algorithm>

namespace quillo {

namespace {

// The first matching cast decides the kind. A module of none of these types yields none, and
// `assemble` then gives it no view.
std::optional<ModuleViewKind> viewKindOf(const LMRModule& module) {
    if (dynamic_cast<const LMRModuleWebView*>(&module))
        return ModuleViewKind::webView;
    if (dynamic_cast<const LMRModuleOrdering*>(&module))
        return ModuleViewKind::ordering;
    if (dynamic_cast<const LMRModuleMultipleChoice*>(&module))
        return ModuleViewKind::multipleChoice;
    if (dynamic_cast<const LMRModuleText*>(&module))
        return ModuleViewKind::text;
    if (dynamic_cast<const LMRModuleCode*>(&module))
        return ModuleViewKind::code;
    return std::nullopt;
}

// Only the first output element counts, so a code module gets at most one output card.
std::shared_ptr<const LMRModuleElementOutput> firstOutputOf(const LMRModule& module) {
    for (const auto& element : module.elements()) {
        if (auto output = std::dynamic_pointer_cast<const LMRModuleElementOutput>(element))
            return output;
    }
    return nullptr;
}

bool holdsInteraction(const LMRModule& module) {
    return std::any_of(module.elements().begin(), module.elements().end(), [](const auto& element) {
        return dynamic_cast<const LMRModuleElementSelection*>(element.get()) ||
               dynamic_cast<const LMRModuleElementInputField*>(element.get());
    });
}

// The first view keeps `spacingAbove` at 0. Each later view takes what `LessonLayout` gives for
// the pair of the previous view's kind and its own.
void append(ModuleAssemblyPlan& plan, ModuleViewPlan view) {
    if (!plan.views.isEmpty())
        view.spacingAbove = LessonLayout::spacingBetween(plan.views.last().kind, view.kind);
    plan.views.append(std::move(view));
}

} // namespace

ModuleAssemblyPlan ModuleAssembly::assemble(const LMRModules& modules, LessonStatus status,
                                            bool reset, bool actionRequired) {
    ModuleAssemblyPlan plan;
    plan.reset = reset;
    // Chosen from every module, whatever its visibility, so the answer card does not change with
    // the status. An empty identifier means there is no answer card.
    const auto answerModule = answerCardModuleOf(modules);
    m_answerCardModule = answerModule ? answerModule->identifier() : QString();
    for (const auto& module : modules) {
        if (!isShownForStatus(module->visibility(), status))
            continue;
        const auto kind = viewKindOf(*module);
        if (!kind)
            continue;
        ModuleViewPlan view;
        view.kind = *kind;
        view.module = module;
        // Identifiers are never removed, even on reset, so `reset` forces new views only in this
        // call and the next call reuses them again.
        view.reuse = !reset && m_viewsDictionary.contains(module->identifier());
        if (!view.reuse)
            makeView(actionRequired, view, plan);
        m_viewsDictionary.insert(module->identifier());
        append(plan, view);

        const auto output = *kind == ModuleViewKind::code ? firstOutputOf(*module) : nullptr;
        if (!output)
            continue;
        ModuleViewPlan card;
        card.kind = ModuleViewKind::codeOutput;
        card.module = module;
        card.output = output;
        card.answerCard = module == answerModule;
        // A reused card gets `showFixedOutput` false. A new answer card made at start also gets
        // false and waits for the answer. The same card made while the status is wrong gets true.
        card.reuse = !reset && m_outputCards.contains(module->identifier());
        // Only the answer card waits for an answer; the others have nothing else to show.
        card.showFixedOutput = !card.reuse && (status != LessonStatus::start || !card.answerCard);
        m_outputCards.insert(module->identifier());
        append(plan, card);
    }
    // `setupSolveButtonView` runs once per object, so only the plan of the first call that reaches
    // it carries `solveButtonTitle`. Later plans leave it empty.
    if (!actionRequired)
        setupSolveButtonView(actionRequired, plan);
    return plan;
}

std::optional<QString> ModuleAssembly::answerOutputCard() const {
    // Once any call has made the answer card, it counts here even when the current status hides
    // it.
    if (m_answerCardModule.isEmpty() || !m_outputCards.contains(m_answerCardModule))
        return std::nullopt;
    return m_answerCardModule;
}

// Example: a text module holding an input, followed by a code module A with output, yields A. A
// code module holding the selection and owning an output yields itself. No input or selection in
// any text or code module yields none.
std::shared_ptr<const LMRModule> ModuleAssembly::answerCardModuleOf(const LMRModules& modules) {
    std::shared_ptr<const LMRModule> interactive;
    std::shared_ptr<const LMRModule> firstWithOutput;
    for (const auto& module : modules) {
        const auto kind = viewKindOf(*module);
        if (kind == ModuleViewKind::code && !firstWithOutput && firstOutputOf(*module))
            firstWithOutput = module;
        if (!interactive && (kind == ModuleViewKind::text || kind == ModuleViewKind::code) &&
            holdsInteraction(*module))
            interactive = module;
    }
    if (!interactive)
        return nullptr;
    if (viewKindOf(*interactive) == ModuleViewKind::code && firstOutputOf(*interactive))
        return interactive;
    return firstWithOutput;
}

// Runs only for views made anew, so lesson types and the multiple-choice module come from those
// views. `assemble` never sends `codeOutput` here.
void ModuleAssembly::makeView(bool actionRequired, ModuleViewPlan& view, ModuleAssemblyPlan& plan) {
    switch (view.kind) {
    case ModuleViewKind::webView:
        m_lessonTypes.insert(AnalyticsConstants::webView());
        break;
    case ModuleViewKind::ordering:
        m_lessonTypes.insert(AnalyticsConstants::ordering());
        setupSolveButtonView(actionRequired, plan);
        break;
    case ModuleViewKind::multipleChoice:
        m_multipleChoiceModule =
            std::dynamic_pointer_cast<const LMRModuleMultipleChoice>(view.module);
        m_lessonTypes.insert(AnalyticsConstants::multipleChoice());
        setupSolveButtonView(actionRequired, plan);
        break;
    case ModuleViewKind::text:
    case ModuleViewKind::code:
        walkElements(view, plan);
        break;
    case ModuleViewKind::codeOutput:
        break;
    }
}

// Elements before the interactive one are informative; a module uses its first interactive
// element only.
void ModuleAssembly::walkElements(ModuleViewPlan& view, ModuleAssemblyPlan& plan) {
    // Each element before the first selection or input adds the informative type, and the walk
    // stops at that element. A module without either counts as informative only, and a module with
    // no elements adds no type.
    for (const auto& element : view.module->elements()) {
        if (const auto* selection = dynamic_cast<const LMRModuleElementSelection*>(element.get())) {
            // Within one call, a later module with a selection replaces these options.
            plan.selectionOptions = selection->options();
            m_hasSelectionOptionsView = true;
            m_hasViewWithSelection = true;
            view.holdsSelection = true;
            m_lessonTypes.insert(AnalyticsConstants::selection());
            return;
        }
        if (dynamic_cast<const LMRModuleElementInputField*>(element.get())) {
            view.holdsInput = true;
            m_lessonTypes.insert(AnalyticsConstants::input());
            return;
        }
        m_lessonTypes.insert(AnalyticsConstants::informative());
    }
}

void ModuleAssembly::setupSolveButtonView(bool actionRequired, ModuleAssemblyPlan& plan) {
    // The guard holds per object, not per plan, so the title follows the `actionRequired` of the
    // first call that gets past it.
    if (m_hasSolveButton)
        return;
    m_hasSolveButton = true;
    plan.solveButtonTitle = Localization::localizedString(
        actionRequired ? QStringLiteral("Solve") : QStringLiteral("Continue"));
}

ModuleAssembly::BottomBar ModuleAssembly::placedBottomBar() const {
    if (m_hasSelectionOptionsView)
        return BottomBar::selectionOptions;
    return m_hasSolveButton ? BottomBar::solveButton : BottomBar::none;
}

QStringList ModuleAssembly::conditionalModuleViews(const LMRModules& modules) const {
    QStringList identifiers;
    for (const auto& module : modules) {
        // Reads identifiers recorded by any earlier call, so a module counts even when the current
        // status hides it.
        if (module->visibility() != LMRModuleVisibilityAlways &&
            m_viewsDictionary.contains(module->identifier()))
            identifiers.append(module->identifier());
    }
    return identifiers;
}

} // namespace quillo
