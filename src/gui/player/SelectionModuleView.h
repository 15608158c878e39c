#pragma once

#include "gui/kit/WeakDelegate.h"
#include "gui/player/ExerciseButton.h"

#include "core/style/StyledText.h"

#include <QSizeF>

#include <optional>

namespace quillo {

// Hears that the gap of an inline selection was tapped.
class SelectionModuleViewDelegate {
public:
    virtual ~SelectionModuleViewDelegate() = default;
    virtual void clearSelection() = 0;
};

// A module view that holds a gap: it shows the chosen text in it and flows its lines anew.
class SelectionModuleViewProtocol {
public:
    virtual ~SelectionModuleViewProtocol() = default;
    virtual void setSelectionText(const StyledText& text) = 0;
};

// The gap of an inline selection inside a line of text or code: a bordered box that shows "?"
// until an option is chosen, then the chosen text. A tap, Space or Return asks the delegate (held
// weakly) to clear the choice; the gap does not change itself.
class SelectionModuleView : public ExerciseButton {
    Q_OBJECT
public:
    static constexpr double borderWidth = 1;
    static constexpr double margin = 4;

    explicit SelectionModuleView(QWidget* parent = nullptr);

    SelectionModuleViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SelectionModuleViewDelegate* delegate) { m_delegate.set(delegate); }

    const std::optional<StyledText>& selectedText() const { return m_selectedText; }
    // None shows the placeholder.
    void setSelectedText(const std::optional<StyledText>& text);
    // What the gap shows: the chosen text or the placeholder.
    StyledText shownText() const;

    // "?" in the code font and the sky-blue colour.
    static StyledText placeholder();
    // The gap's own size around the text (the placeholder when none).
    static QSizeF fittingSize(const std::optional<StyledText>& selectedText);

    void clearSelection();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WeakDelegate<SelectionModuleViewDelegate> m_delegate;
    std::optional<StyledText> m_selectedText;
};

} // namespace quillo
