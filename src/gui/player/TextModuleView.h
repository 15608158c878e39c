#pragma once

#include "gui/kit/WeakDelegate.h"
#include "gui/player/InputModuleView.h"
#include "gui/player/SelectionModuleView.h"

#include "core/content/LMRModule.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace quillo {

class TextModuleLabelView;

// Hears that a link of a text module was tapped.
class TextModuleViewDelegate {
public:
    virtual ~TextModuleViewDelegate() = default;
    virtual void openURLWithUrl(const QUrl& url) = 0;
};

// Shows one text or code module as a paragraph of single-line labels, with the module's one
// interactive view (an input box or a selection gap) inside a line. TextModuleLayout decides
// where everything goes; this view measures (FontMetricsTextMeasurer) and places. The layout
// runs at creation, for the width given, again whenever the gap's text changes and again for a
// new width (a resized window); the view's height is fixed to what the layout answers.
//
// The view reports links, edits, Return and gap taps to its delegate (held weakly), which
// answers all three protocols: the lesson screen, or the code module view that wraps this one.
// Tab reaches every piece of a link with an address, while there is a delegate to open it, and
// the interactive view, in reading order; a focused link shows the focus ring.
//
// Object names for tests: "textModuleLabel" (every label), "inputModule", "selectionModule".
class TextModuleView : public QWidget,
                       public SelectionModuleViewProtocol,
                       public InputModuleViewDelegate,
                       public SelectionModuleViewDelegate {
    Q_OBJECT
public:
    class Delegate : public TextModuleViewDelegate,
                     public InputModuleViewDelegate,
                     public SelectionModuleViewDelegate {};

    TextModuleView(double width, LMRModuleElements elements, QWidget* parent = nullptr);

    Delegate* delegate() const { return m_delegate.get(); }
    void setDelegate(Delegate* delegate);

    // Lays the lines out again at this width, when it is another one. The interactive view keeps
    // its state (the typed text, the chosen option).
    void setLineWidth(double width);
    double lineWidth() const { return m_width; }

    bool interactiveInputFieldPresent() const;
    // The module's input box or gap; none until the layout met an input field or a selection.
    InputModuleView* inputModuleView() const;
    SelectionModuleView* selectionModuleView() const;
    QList<TextModuleLabelView*> labels() const { return m_labels; }

    // The gap shows the text and the lines flow anew around its new width; without a gap
    // nothing happens.
    void setSelectionText(const StyledText& text) override;

    // From the interactive view, passed on to the delegate. A gap tap first puts the gap back
    // to its placeholder.
    void textFieldDidChangeWithTextField(NoMenuControllerTextField* textField) override;
    void returnWasPressed() override;
    void clearSelection() override;

private:
    void layoutElements();
    // The links that can open take the Tab focus, the others none; the window's chain goes
    // through them and the interactive view in reading order.
    void updateTabStops();

    WeakDelegate<Delegate> m_delegate;
    double m_width;
    const LMRModuleElements m_elements;
    QPointer<QWidget> m_interactiveElement;
    QList<TextModuleLabelView*> m_labels;
    // How many labels come before the interactive view in reading order.
    qsizetype m_labelsBeforeInteractive = 0;
};

} // namespace quillo
