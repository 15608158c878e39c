#pragma once

#include "gui/kit/WeakDelegate.h"
#include "gui/player/TextModuleView.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace quillo {

class LMRButton;
class LMRModuleCode;

// Hears that the learner asked to run the typed input.
class CodeModuleViewDelegate {
public:
    virtual ~CodeModuleViewDelegate() = default;
    virtual void runCodeWith(const QString& input) = 0;
};

// A code module: its text laid out by a TextModuleView on a white card with a thin border and,
// when the module holds an input field, a round run button that straddles the card's lower
// border. The button is enabled while the input holds text; it and Return run the input, Return
// in the field as well as on the focused button (Space presses it too). Every event of the inner
// view goes on to the delegate (held weakly).
//
// Object names for tests: "runButton".
class CodeModuleView : public QWidget,
                       public TextModuleView::Delegate,
                       public SelectionModuleViewProtocol {
    Q_OBJECT
public:
    class Delegate : public TextModuleView::Delegate, public CodeModuleViewDelegate {};

    // The card's layout margins above and below the text.
    static constexpr double verticalMargin = 8;
    static constexpr double runButtonRightInset = 16;
    static constexpr double borderWidth = 1;

    CodeModuleView(double width, const std::shared_ptr<const LMRModuleCode>& module,
                   QWidget* parent = nullptr);

    Delegate* delegate() const { return m_delegate.get(); }
    void setDelegate(Delegate* delegate) { m_delegate.set(delegate); }

    // The module given at creation; kept for others, the view does not read it again.
    const std::shared_ptr<const LMRModuleCode>& module() const { return m_module; }
    void setModule(std::shared_ptr<const LMRModuleCode> module) { m_module = std::move(module); }
    TextModuleView* textModuleView() const { return m_textModuleView; }
    // The card takes this width and its text flows anew in it.
    void setLineWidth(double width);
    // None without an input field.
    LMRButton* runButton() const { return m_runButton; }

    // Runs the input when it holds text.
    void runCode();

    void setSelectionText(const StyledText& text) override;
    void clearSelection() override;
    void textFieldDidChangeWithTextField(NoMenuControllerTextField* textField) override;
    void returnWasPressed() override;
    void openURLWithUrl(const QUrl& url) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The height follows the text view's; the children follow the width.
    void updateHeight();
    void placeChildren();

    WeakDelegate<Delegate> m_delegate;
    std::shared_ptr<const LMRModuleCode> m_module;
    TextModuleView* m_textModuleView;
    LMRButton* m_runButton = nullptr;
    std::optional<QString> m_userInputText;
};

} // namespace quillo
