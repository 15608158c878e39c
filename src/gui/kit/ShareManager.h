#pragma once

#include "gui/kit/LMRShareComposeViewController.h"
#include "gui/kit/WeakDelegate.h"

#include "core/platform/LMRError.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace quillo {

class LMRViewController;

// The channel of a share; its value crosses to the delegate as it is, also outside 0 to 3.
enum class ShareType : int { facebook = 0, twitter = 1, email = 2, native = 3 };

// The screen that shares: it supplies the content for each channel and presents every card and
// alert. A null image, an empty text or an empty address means none.
class ShareManagerDelegate {
public:
    virtual ~ShareManagerDelegate() = default;
    virtual LMRViewController* sourceViewController() = 0;
    virtual QImage imageToShareFor(ShareType type) = 0;
    virtual QString textToShareFor(ShareType type) = 0;
    virtual QUrl urlToShareFor(ShareType type) = 0;
    // Optional, for the share sheet on a tablet: the view and the rectangle in its coordinates
    // that the sheet, a popover there, is anchored to. nullptr and none: not implemented.
    virtual QWidget* sourceView() { return nullptr; }
    virtual std::optional<QRectF> sourceRect() { return std::nullopt; }
};

// Shares what the delegate supplies through one of four channels, on the desktop:
//   facebook: a compose card shows the picture, the link and "#lumora"; "Post" opens Facebook's
//             web share page for the link in the browser. The page needs a link: content without
//             one cannot be shown ("Facebook Service unavailable", alert "errorSharingFacebook").
//   twitter:  a compose card with the text to edit, the picture and the link; "Post" opens the
//             web tweet page with the text and the link (a web page cannot take the picture).
//   email:    the mail program opens with the text as the body (mailto:); once it has taken the
//             mail the share has succeeded.
//   native:   the share sheet (LMRShareSheetViewController) lists the targets for the items. On
//             a tablet, with a delegate that gives a source view or rectangle, it is a popover
//             anchored there (to the source view controller's view without a source view, to
//             the whole source view without a rectangle); elsewhere a card along the bottom.
// When the desktop has no browser or mail program for a channel, the learner is told so
// (Application::openWithDesktopProgram) over the source, or over the share sheet, which stays
// open for another target; no block runs.
//
// The outcome comes back through the blocks of the most recent share that passed the content
// check (the delegate gave an image, else an address, else a text for the type): success when
// shared, cancel when the learner closed a compose card without posting, failure with no error
// when the learner closed the share sheet without sharing (the sheet never calls cancel). The
// manager sends no analytics of its own. The delegate is held weakly, and a card that closes after
// the manager is gone calls nothing. Log lines go to the breadcrumb log.
class ShareManager : public QObject {
    Q_OBJECT
public:
    using Block = std::function<void()>;
    using FailureBlock = std::function<void(const std::optional<LMRError>& error)>;

    explicit ShareManager(QObject* parent = nullptr);

    ShareManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ShareManagerDelegate* delegate) { m_delegate.set(delegate); }

    // Every block may be empty. Values other than 1, 2 and 3 share through Facebook.
    void shareVia(ShareType type, Block success, FailureBlock failure, Block cancel);

    virtual void shareOnFacebook();
    virtual void shareOnTwitter();
    virtual void shareByMail();
    virtual void shareWithActivitySheet();

private:
    void callSuccess() const;
    void callCancel() const;
    // No channel of the desktop has an error to give.
    void callFailure() const;
    // Presents the composer; what the learner posts goes to the address `shareUrl` makes of the
    // final text.
    void presentComposer(LMRViewController* source,
                         const LMRShareComposeViewController::Content& content,
                         std::function<QUrl(const QString& text)> shareUrl);

    WeakDelegate<ShareManagerDelegate> m_delegate;
    Block m_successBlock;
    Block m_cancelBlock;
    FailureBlock m_failureBlock;
};

} // namespace quillo
