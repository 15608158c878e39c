#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace quillo {

// A modal alert: a title, a message and its buttons. Texts are plain text, never rich text, so a
// server's message shows exactly as sent.
struct Alert {
    struct Action {
        QString title;
        std::function<void()> handler; // run when the button is tapped; may be empty
    };

    QString title;
    std::optional<QString> message;
    QList<Action> actions;
};

// What presents alerts: a screen, which shows them over itself, animated.
class AlertPresenter {
public:
    // Answers an alert in place of the learner, by running one of its actions or none.
    using Hook = std::function<void(const Alert&)>;

    virtual ~AlertPresenter() = default;

    // Shows the alert, or hands it to the hook while one is installed.
    void presentAlert(const Alert& alert);

    // Tests answer alerts through a hook instead of dialogs; nullptr shows them again.
    static void setHook(Hook hook);

protected:
    virtual void showAlert(const Alert& alert) = 0;
};

} // namespace quillo
