/*
 * Builds an alert card on a centred dimming controller. loadView adds the optional title and
 * message, then one button per action, and records which buttons Return and Escape should reach.
 * viewDidAppear uses those recorded buttons for the first focus, and keyPressEvent sends a Return
 * that no button took to the default one. Every click dismisses the controller before running that
 * action's handler.
 */
#include "gui/kit/LMRAlertController.h"

#include "gui/kit/KeyboardFocus.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace quillo {

LMRAlertController::LMRAlertController(Alert alert, QWidget* parent)
    : LMRDimmingViewController(CardPlacement::centred, parent), m_alert(std::move(alert)) {}

void LMRAlertController::loadView() {
    LMRDimmingViewController::loadView();
    QWidget* panel = card();
    setCardWidth(cardWidth);
    auto* cardLayout = new QVBoxLayout(panel);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    texts->setSpacing(textSpacing);
    cardLayout->addLayout(texts);
    if (!m_alert.title.isEmpty()) {
        auto* title =
            plainLabel(m_alert.title, Font::mediumWithSize(titleFontSize), Color::title(), panel);
        title->setObjectName(QStringLiteral("alertTitle"));
        texts->addWidget(title);
    }
    if (m_alert.message && !m_alert.message->isEmpty()) {
        auto* message = plainLabel(*m_alert.message, Font::bookWithSize(messageFontSize),
                                   Color::mediumGray(), panel);
        message->setObjectName(QStringLiteral("alertMessage"));
        texts->addWidget(message);
    }

    // Two actions share a row; one or more than two stand one under the other.
    auto* actionsView = new QWidget(panel);
    actionsView->setObjectName(QStringLiteral("alertActions"));
    // Only the two-action row is registered through KeyboardFocus::setButtonRow; stacked layouts
    // get no such call.
    const bool sideBySide = m_alert.actions.size() == 2;
    QBoxLayout* actions = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(actionsView))
                                     : static_cast<QBoxLayout*>(new QVBoxLayout(actionsView));
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(0);
    if (sideBySide)
        KeyboardFocus::setButtonRow(actionsView);
    cardLayout->addWidget(actionsView);
    for (qsizetype i = 0; i < m_alert.actions.size(); ++i) {
        const Alert::Action& action = m_alert.actions[i];
        const bool preferred = m_alert.preferredAction == i;
        auto* button = textButton(action.title,
                                  preferred ? Font::boldWithSize(actionFontSize)
                                            : Font::mediumWithSize(actionFontSize),
                                  actionsView);
        button->setMinimumHeight(actionHeight);
        button->setObjectName(QStringLiteral("alertAction%1").arg(i));
        // i is captured by value, so each button reports its own index; with this as the context
        // object, the connection ends when the controller is destroyed.
        connect(button, &QPushButton::clicked, this, [this, i] { actionTapped(i); });
        actions->addWidget(button);
        // With a single action, its button is both the default and the escape button, whatever its
        // style or the preferred index.
        const bool only = m_alert.actions.size() == 1;
        if (preferred || only)
            m_defaultButton = button;
        // When several actions have the cancel style, each later one replaces m_cancelButton and
        // is passed to setEscapeButton again, so the last one in order holds it.
        if (action.style == Alert::Action::Style::cancel || only) {
            setEscapeButton(button);
            m_cancelButton = button;
        }
    }
}

void LMRAlertController::viewDidAppear(bool animated) {
    LMRDimmingViewController::viewDidAppear(animated);
    // Return goes to the preferred action, else to the cancel action: never unasked to another.
    if (QPushButton* first = m_defaultButton ? m_defaultButton : m_cancelButton)
        KeyboardFocus::giveFocus(first, presentedFromKeyboard());
}

void LMRAlertController::keyPressEvent(QKeyEvent* event) {
    // Return that no button took: the focus is on none.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_defaultButton) {
        // Auto-repeated Return is consumed without a click, so holding the key runs the action
        // once, and the base class never sees those repeats.
        if (!event->isAutoRepeat())
            m_defaultButton->click();
        return;
    }
    LMRDimmingViewController::keyPressEvent(event);
}

void LMRAlertController::actionTapped(qsizetype index) {
    // The handler may present something new, so it runs once the alert has gone. The learner
    // chose it: it is done even when the window closes meanwhile (presenting nothing then).
    dismissViewController(
        true,
        [handler = m_alert.actions[index].handler] {
            // The handler was copied into this completion, so it outlives the controller; an empty
            // handler leaves dismissal as the only effect.
            if (handler)
                handler();
        },
        IfCutShort::runs);
}

} // namespace quillo
