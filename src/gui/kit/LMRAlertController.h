#pragma once

#include "gui/kit/LMRDimmingViewController.h"

#include "core/platform/AlertPresenter.h"

#include <QPointer>
#include <QPushButton>

namespace quillo {

// An alert shown as a card in the middle of the dimmed window: the title, the message and one
// button per action, side by side when there are two and one under the other otherwise, in the
// order given. Every text is plain text. A tap on a button dismisses the alert and then runs the
// action's handler. The preferred action is bold. The keys: the focus starts on the preferred
// action, or the only one, else on the cancel action; Return and Space press the focused button
// (Return with the focus on none presses the preferred action or the only one); Escape answers
// the cancel action, or the only one.
//
// Object names for tests: "alertTitle", "alertMessage", "alertAction0", "alertAction1", ...
class LMRAlertController : public LMRDimmingViewController {
    Q_OBJECT
public:
    static constexpr int cardWidth = 270;
    static constexpr int cardPadding = 20;
    static constexpr int textSpacing = 6;
    static constexpr int actionHeight = 44;
    static constexpr double titleFontSize = 17;
    static constexpr double messageFontSize = 14;
    static constexpr double actionFontSize = 16;

    explicit LMRAlertController(Alert alert, QWidget* parent = nullptr);

    const Alert& alert() const { return m_alert; }

protected:
    void loadView() override;
    void viewDidAppear(bool animated) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void actionTapped(qsizetype index);

    Alert m_alert;
    // The preferred action's button, or the only one's.
    QPointer<QPushButton> m_defaultButton;
    // The cancel action's button, or the only one's.
    QPointer<QPushButton> m_cancelButton;
};

} // namespace quillo
