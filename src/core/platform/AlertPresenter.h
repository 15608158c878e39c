#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quillo {

// A modal alert: a title, a message and its buttons. Texts are plain text, never rich text, so a
// server's message shows exactly as sent.
struct Alert {
    struct Action {
        // A cancel action is what Escape answers.
        enum class Style { defaultStyle, cancel };

        QString title;
        std::function<void()> handler; // run when the button is tapped; may be empty
        Style style = Style::defaultStyle;
    };

    QString title;
    std::optional<QString> message;
    QList<Action> actions;
    // The index of the action Return answers, drawn in bold; none when absent.
    std::optional<qsizetype> preferredAction = std::nullopt;
    // Runs once the alert is on screen (with a hook: before the hook answers it); may be empty.
    std::function<void()> completion = nullptr;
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

    // What concerns the application as a whole (a sign-in that ended, a sign-in kept in memory
    // only) is told over whatever screen is in front, by the presenter the window installs.
    // Without one (and without a hook) nothing is shown: the sender logs it too.
    static void setApplicationPresenter(std::weak_ptr<AlertPresenter> presenter);
    // Such an alert: the localised title and message of the keys, and "OK".
    static void presentApplicationNotice(const QString& titleKey, const QString& messageKey);

protected:
    virtual void showAlert(const Alert& alert) = 0;
};

} // namespace quillo
