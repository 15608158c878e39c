#pragma once

#include "gui/kit/LMRDimmingViewController.h"

#include <QImage>
#include <QUrl>

#include <functional>

namespace quillo {

class TextView;

// The compose card of a social share: the network's name, the text (editable when asked), the
// picture and the link that will be shared, with "Cancel" and "Post". Either button dismisses
// the card and then reports the result with the text as it stands. Editable text takes the
// focus as the card appears, ringed when the keyboard had the focus as the share started.
//
// Object names for tests: "composeText", "composeImage", "composeLink", "composeCancelButton",
// "composePostButton".
class LMRShareComposeViewController : public LMRDimmingViewController {
    Q_OBJECT
public:
    enum class Result { done, cancelled };

    struct Content {
        QString serviceName;
        QString text;
        bool textEditable = false;
        QImage image;
        QUrl url;
    };
    using Completion = std::function<void(Result result, const QString& text)>;

    static constexpr int cardWidth = 340;
    static constexpr int padding = 16;
    static constexpr int textHeight = 96;
    static constexpr int imageHeight = 120;
    static constexpr double titleFontSize = 17;
    static constexpr double bodyFontSize = 14;

    LMRShareComposeViewController(Content content, Completion completion,
                                  QWidget* parent = nullptr);

protected:
    void loadView() override;
    void viewDidAppear(bool animated) override;

private:
    void finish(Result result);

    Content m_content;
    Completion m_completion;
    TextView* m_text = nullptr;
};

} // namespace quillo
