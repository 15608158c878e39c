#pragma once

#include "gui/kit/HeldFocus.h"
#include "gui/player/CodeModuleView.h"
#include "gui/player/MultipleChoiceModuleView.h"
#include "gui/player/OrderingModuleView.h"
#include "gui/player/WebViewModuleView.h"

#include "core/player/LessonLayout.h"
#include "core/player/ModuleAssembly.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>

class QVariantAnimation;

namespace quillo {

class CodeOutputModuleView;
class LayoutConstraint;

// The lesson screen's scrolling column: one view per module, stacked with the spacing of
// LessonLayout and centred, the output cards under their code modules, and room below the last
// view that grows while a banner lies over the column's end. The views are made as an assembly
// plan says and kept by module identifier for reuse: a view leaves the column by being hidden.
// A new width (a resized window) makes the text flow anew and keeps the reader's place; the
// column's height is the lowest visible view plus the room below.
//
// The module views report to the delegates given at creation (the screen). A press that no
// control takes is reported by backgroundPressed(); every change of the content's height or
// offset by contentMoved(). The column itself takes no focus: its controls do.
//
// Object names for tests: "lessonScrollView" (this view), "lessonColumn" (the widget it
// scrolls), and per module view "textModule", "codeModule", "codeOutput", "webViewModule",
// "orderingModule", "multipleChoiceModule".
class LessonColumnView : public QScrollArea {
    Q_OBJECT
public:
    // Where the views of the column report.
    struct ModuleDelegates {
        CodeModuleView::Delegate* text = nullptr;
        WebViewModuleViewDelegate* webView = nullptr;
        OrderingModuleViewDelegate* ordering = nullptr;
        MultipleChoiceModuleViewDelegate* multipleChoice = nullptr;
    };

    explicit LessonColumnView(const ModuleDelegates& delegates, QWidget* parent = nullptr);

    // The height a view of the lesson screen takes at a width: the one its layout or content
    // answers for that width, else its fixed height, else its own preference.
    static int heightAtWidth(const QWidget* view, int width);

    // The views of the column in order (module views and the output cards).
    QList<QWidget*> moduleViews() const;
    // The view made for a module, kept for reuse by its identifier.
    QWidget* moduleViewFor(const QString& moduleIdentifier) const;
    // The output cards of the column in order.
    QList<CodeOutputModuleView*> codeOutputModuleViews() const;
    // The views that hold the inline selection's gap and the input field; none without one.
    QWidget* viewWithSelection() const { return m_viewWithSelection; }
    QWidget* viewWithInput() const { return m_viewWithInput; }
    // The lowest bottom edge of the visible views.
    int contentHeight() const { return m_contentHeight; }
    // The controls that Tab reaches in the column, from top to bottom. A web page is left out:
    // it shows what its markup looks like, takes no answer, and would keep the focus where no
    // ring shows it.
    QList<QWidget*> focusableControls() const;

    // Empties the column and fills it with the plan's views, made anew or shown again, then lays
    // it out. Focus inside a view that is made anew moves into the new one.
    void setupModules(const ModuleAssemblyPlan& plan);
    // Hides these modules' views and the output cards under them.
    void hideConditionalModuleViews(const QStringList& moduleIdentifiers);
    // Turns the clicks and keys of every module view on or off; their looks stay.
    void setModuleInteraction(bool enabled);
    void showCorrectAnswers();
    void showOutputWithUserInput(const QString& codeModuleIdentifier, const QString& input);
    void showOutputWithSelectionOption(const QString& codeModuleIdentifier,
                                       const LMRModuleElementSelectionOption& option);
    void hideOutput(const QString& codeModuleIdentifier);
    void setSelectionText(const StyledText& text);

    // Places the views at the column's width and sizes the column.
    void layoutColumn();
    // Sizes the column: the lowest visible view and the room below it.
    void updateContentSize();
    // The room below the last view: set at once, or grown or shrunk over `seconds`; with
    // `scrollToEnd` the column also scrolls to its end over the same time.
    void setBottomInset(double inset);
    void animateBottomInset(double inset, double seconds, bool scrollToEnd);
    // Scrolls the column so that a focused widget inside it shows, clear of the bottom
    // `coveredHeight` of the column (the part that a banner lies over).
    void keepInView(QWidget* focused, int coveredHeight);
    // Scrolls the column by a key that no control took: the arrows by a step, Page Up and Page
    // Down by a page. Accepts the event when it did.
    void scrollWithKey(QKeyEvent* event);

Q_SIGNALS:
    void backgroundPressed();
    void contentMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asked when a focused control in the column is hidden and the focus has to go on (Tab
    // itself goes through KeyboardFocus).
    bool focusNextPrevChild(bool next) override;

private:
    struct ColumnView {
        QPointer<QWidget> view;
        ModuleViewKind kind = ModuleViewKind::text;
        double spacingAbove = 0;
    };

    QWidget* makeModuleView(const ModuleViewPlan& plan);
    // Where the visible views of the column stand, in order.
    QList<LessonLayout::ColumnSpan> visibleSpans() const;
    // The end moves while the inset grows, so every step aims at where it is then.
    void animateScrollToEnd(double seconds);

    const ModuleDelegates m_delegates;
    QWidget* m_columnView;
    // By the identifier of the code module each stands under, kept for reuse like the module
    // views.
    QHash<QString, QPointer<CodeOutputModuleView>> m_codeOutputModuleViews;
    QPointer<MultipleChoiceModuleView> m_multipleChoiceView;
    QPointer<QWidget> m_viewWithSelection;
    QPointer<QWidget> m_viewWithInput;
    QList<ColumnView> m_moduleViews;
    QHash<QString, QPointer<QWidget>> m_viewsDictionary;
    HeldFocus m_heldFocus;
    bool m_moduleInteraction = true;
    int m_contentHeight = 0;
    // The width the text of the column was laid out for.
    double m_lineWidth = 0;
    LayoutConstraint* m_bottomInset;
    QPointer<QVariantAnimation> m_scrollToEnd;
};

} // namespace quillo
