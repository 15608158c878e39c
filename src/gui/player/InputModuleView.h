#pragma once

#include "gui/kit/WeakDelegate.h"

#include <QSizeF>
#include <QWidget>

namespace quillo {

class NoMenuControllerTextField;

// Hears the input box's edits and its Return key.
class InputModuleViewDelegate {
public:
    virtual ~InputModuleViewDelegate() = default;
    // After every edit the learner makes (typed, deleted, pasted).
    virtual void textFieldDidChangeWithTextField(NoMenuControllerTextField* textField) = 0;
    // Return in the field; a delegate that does not answer it hears nothing.
    virtual void returnWasPressed() {}
};

// The input box inside a line of a text or code module: a bordered box around one text field,
// in the code font, with the "TapHere" placeholder. It judges and runs nothing: it reports every
// edit and the Return key to its delegate (held weakly). The text module places it.
//
// Object names for tests: "inputField" (the text field).
class InputModuleView : public QWidget {
    Q_OBJECT
public:
    static constexpr double borderWidth = 1;
    static constexpr double sideMargin = 4;
    // Room above and below the text inside the border.
    static constexpr double textPadding = 2;

    explicit InputModuleView(QWidget* parent = nullptr);

    InputModuleViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(InputModuleViewDelegate* delegate) { m_delegate.set(delegate); }
    NoMenuControllerTextField* textField() const { return m_textField; }

    // The box's own size for the code font; the text module fixes its width.
    static QSizeF fittingSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void textFieldDidChange();
    void textFieldShouldReturn();

    WeakDelegate<InputModuleViewDelegate> m_delegate;
    NoMenuControllerTextField* m_textField;
};

} // namespace quillo
