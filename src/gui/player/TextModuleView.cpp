/*
 * Lays a module's elements out with TextModuleLayout at the current width, passing the gap's
 * chosen text so the lines flow around the gap's width. Each layout deletes and rebuilds every
 * label, but the interactive view is made once, on the first layout that reports one, and then
 * only moved, so its state survives. The view is itself the delegate of its input box or gap and
 * passes their calls on to its own delegate.
 */
#include "gui/player/TextModuleView.h"

#include "gui/kit/KeyboardFocus.h"
#include "gui/player/FontMetricsTextMeasurer.h"
#include "gui/player/TextModuleLabelView.h"

#include "core/player/TextModuleLayout.h"

#include <algorithm>
#include <cmath>

namespace quillo {

TextModuleView::TextModuleView(double width, LMRModuleElements elements, QWidget* parent)
    : QWidget(parent), m_width(width), m_elements(std::move(elements)) {
    // Zero high until the layout fixes the height.
    resize(int(std::ceil(width)), 0);
    layoutElements();
}

void TextModuleView::setDelegate(Delegate* delegate) {
    m_delegate.set(delegate);
    updateTabStops();
}

void TextModuleView::setLineWidth(double width) {
    if (width == m_width)
        return;
    m_width = width;
    // The old height stays until layoutElements fixes the new one.
    resize(int(std::ceil(width)), height());
    layoutElements();
}

bool TextModuleView::interactiveInputFieldPresent() const {
    return inputModuleView() != nullptr;
}

InputModuleView* TextModuleView::inputModuleView() const {
    // qobject_cast answers null when the interactive view is of the other kind or none exists.
    return qobject_cast<InputModuleView*>(m_interactiveElement);
}

SelectionModuleView* TextModuleView::selectionModuleView() const {
    return qobject_cast<SelectionModuleView*>(m_interactiveElement);
}

void TextModuleView::setSelectionText(const StyledText& text) {
    SelectionModuleView* gap = selectionModuleView();
    if (!gap)
        return;
    gap->setSelectedText(text);
    // The gap's width follows its text, so the lines flow again.
    layoutElements();
}

void TextModuleView::textFieldDidChangeWithTextField(NoMenuControllerTextField* textField) {
    if (Delegate* delegate = m_delegate.get())
        delegate->textFieldDidChangeWithTextField(textField);
}

void TextModuleView::returnWasPressed() {
    if (Delegate* delegate = m_delegate.get())
        delegate->returnWasPressed();
}

void TextModuleView::clearSelection() {
    // The gap then holds the placeholder as its chosen text, not none.
    setSelectionText(SelectionModuleView::placeholder());
    if (Delegate* delegate = m_delegate.get())
        delegate->clearSelection();
}

void TextModuleView::layoutElements() {
    const FontMetricsTextMeasurer measurer;
    const SelectionModuleView* gap = selectionModuleView();
    const TextModuleLayoutResult result =
        TextModuleLayout(measurer, m_width)
            .layoutElements(m_elements, gap ? gap->selectedText() : std::nullopt);
    qDeleteAll(m_labels);
    m_labels.clear();
    for (const TextModuleLabel& label : result.labels) {
        auto* view = new TextModuleLabelView(label.text, label.frame, this);
        view->setObjectName(QStringLiteral("textModuleLabel"));
        // Only links are wired to the delegate; one without an address never emits.
        if (label.isLink) {
            view->setLink(label.url);
            connect(view, &TextModuleLabelView::linkActivated, this, [this](const QUrl& url) {
                if (Delegate* delegate = m_delegate.get())
                    delegate->openURLWithUrl(url);
            });
        }
        view->show();
        m_labels.append(view);
    }
    if (const auto& interactive = result.interactiveView) {
        // Later layouts reuse the existing view, so setLineWidth keeps the typed text or the
        // chosen option.
        if (!m_interactiveElement) {
            if (interactive->kind == InteractiveViewKind::input) {
                auto* input = new InputModuleView(this);
                input->setObjectName(QStringLiteral("inputModule"));
                input->setDelegate(this);
                m_interactiveElement = input;
            } else {
                auto* selection = new SelectionModuleView(this);
                selection->setObjectName(QStringLiteral("selectionModule"));
                selection->setDelegate(this);
                m_interactiveElement = selection;
            }
        }
        // Rounded as the labels are, so the view stays flush with its neighbours.
        m_interactiveElement->setGeometry(TextModuleLabelView::pixelFrame(interactive->frame));
        m_interactiveElement->show();
        m_labelsBeforeInteractive = interactive->labelsBefore;
    }
    // Rounded up: a layout 47.2 high gives 48.
    setFixedHeight(int(std::ceil(result.height)));
    updateTabStops();
}

void TextModuleView::updateTabStops() {
    // A link takes the Tab focus only with an address and a delegate to open it.
    const bool opens = m_delegate.get() != nullptr;
    for (TextModuleLabelView* label : std::as_const(m_labels))
        label->setFocusPolicy(opens && label->url() ? Qt::TabFocus : Qt::NoFocus);
    // The labels are made anew by every layout, after the interactive view: the chain is put
    // back in reading order.
    QList<QWidget*> order(m_labels.cbegin(), m_labels.cend());
    if (m_interactiveElement)
        order.insert(std::min(m_labelsBeforeInteractive, order.size()), m_interactiveElement);
    KeyboardFocus::orderFocusChain(this, order);
}

} // namespace quillo
