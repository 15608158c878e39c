#pragma once

#include "gui/kit/LMRDimmingViewController.h"

#include <QImage>
#include <QUrl>

#include <functional>
#include <optional>

namespace quillo {

// The share sheet: a card along the bottom of the dimmed window with one button per target that
// can take the items, and "Cancel". Facebook needs the link; Twitter and mail need the text or the
// link. Facebook and Twitter open the network's web share page and mail opens the mail program
// with the text and the link as the body; then the sheet dismisses itself and reports the
// activity. When the desktop has no browser or mail program for it, the sheet says so over itself
// (Application::openWithDesktopProgram) and stays, reporting nothing, so that the learner can
// choose another target. Copying puts the text and the link on the clipboard (the picture when
// there is neither) and says "Copied" under the targets; the sheet stays open. Closing it
// ("Cancel", Escape or a press outside the card) dismisses it and reports the copy when the learner
// copied, else no activity.
//
// Object names for tests: "shareTargetFacebook", "shareTargetTwitter", "shareTargetMail",
// "shareTargetCopy", "shareCopiedLabel", "shareCancelButton".
class LMRShareSheetViewController : public LMRDimmingViewController {
    Q_OBJECT
public:
    struct Items {
        QUrl url;
        QImage image;
        QString text;
    };
    // The activity that completed; none when the sheet was closed without one.
    using Completion = std::function<void(const std::optional<QString>& completedActivity)>;

    static inline const QString facebookActivity =
        QStringLiteral("app.quillo.activity.PostToFacebook");
    static inline const QString twitterActivity =
        QStringLiteral("app.quillo.activity.PostToTwitter");
    static inline const QString mailActivity = QStringLiteral("app.quillo.activity.Mail");
    static inline const QString copyActivity =
        QStringLiteral("app.quillo.activity.CopyToPasteboard");

    static constexpr int padding = 16;
    static constexpr int targetIconSize = 56;
    static constexpr int targetGlyphSize = 28;
    static constexpr int targetTitleSpacing = 4;
    static constexpr double targetFontSize = 12;
    static constexpr double cancelFontSize = 16;

    LMRShareSheetViewController(Items items, Completion completion, QWidget* parent = nullptr);

protected:
    void loadView() override;
    void dimmingTapped() override;

private:
    void perform(const QString& activity);
    // Closed without a target that opened: the copy, when the learner copied, else nothing.
    void closeSheet();
    void finish(const std::optional<QString>& completedActivity);

    Items m_items;
    Completion m_completion;
    QLabel* m_copiedLabel = nullptr;
    bool m_copied = false;
};

} // namespace quillo
