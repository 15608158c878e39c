#pragma once

#include "gui/kit/LMRDimmingViewController.h"

#include "core/platform/LMRError.h"

#include <QImage>
#include <QUrl>

#include <functional>
#include <optional>

namespace quillo {

// The share sheet: a card along the bottom of the dimmed window with one button per target that
// can take the items, and "Cancel". Facebook needs the link; Twitter and mail need the text or the
// link. Facebook and Twitter open the network's web share page, mail opens the mail program with
// the text and the link as the body, copying puts the text and the link on the clipboard (the
// picture when there is neither). The sheet dismisses itself and then reports the activity chosen
// (none when closed without choosing, by "Cancel" or by a press outside the card), whether it
// completed, and an error when the page or mail program could not be opened.
//
// Object names for tests: "shareTargetFacebook", "shareTargetTwitter", "shareTargetMail",
// "shareTargetCopy", "shareCancelButton".
class LMRShareSheetViewController : public LMRDimmingViewController {
    Q_OBJECT
public:
    struct Items {
        QUrl url;
        QImage image;
        QString text;
    };
    using Completion = std::function<void(const std::optional<QString>& activityType,
                                          bool completed, const std::optional<LMRError>& error)>;

    static inline const QString facebookActivity =
        QStringLiteral("app.quillo.activity.PostToFacebook");
    static inline const QString twitterActivity =
        QStringLiteral("app.quillo.activity.PostToTwitter");
    static inline const QString mailActivity = QStringLiteral("app.quillo.activity.Mail");
    static inline const QString copyActivity =
        QStringLiteral("app.quillo.activity.CopyToPasteboard");
    // The error code of an address that could not be handed to the desktop.
    static constexpr int couldNotOpenErrorCode = 1;

    static constexpr int padding = 16;
    static constexpr int targetIconSize = 56;
    static constexpr int targetGlyphSize = 28;
    static constexpr double targetFontSize = 12;
    static constexpr double cancelFontSize = 16;

    LMRShareSheetViewController(Items items, Completion completion, QWidget* parent = nullptr);

protected:
    void loadView() override;
    void dimmingTapped() override;

private:
    void perform(const QString& activity);
    void finish(const std::optional<QString>& activity, bool completed,
                const std::optional<LMRError>& error);

    Items m_items;
    Completion m_completion;
};

} // namespace quillo
