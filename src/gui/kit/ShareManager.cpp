/*
 * Routes a share request to one of four paths chosen by ShareType, taking the image, link and text
 * from the delegate. shareVia() stores the success, failure and cancel callbacks before
 * dispatching, and each path reports through callSuccess(), callCancel() or callFailure(); a later
 * request replaces the stored callbacks. The two composer paths present an
 * LMRShareComposeViewController and, once it is confirmed, open a share URL built from the link
 * and text with a desktop program. Mail opens a mail URL directly, and the native path presents an
 * LMRShareSheetViewController. Each path returns silently when the delegate has no source view
 * controller.
 */
#include "gui/kit/ShareManager.h"

#include "gui/kit/LMRShareComposeViewController.h"
#include "gui/kit/LMRShareSheetViewController.h"
#include "gui/kit/LMRViewController.h"

#include "core/app/Application.h"
#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Localization.h"
#include "core/platform/ShareLinks.h"
#include "core/style/Device.h"

#include <QPointer>

namespace quillo {

ShareManager::ShareManager(QObject* parent) : QObject(parent) {}

void ShareManager::shareVia(ShareType type, Block success, FailureBlock failure, Block cancel) {
    ShareManagerDelegate* delegate = m_delegate.get();
    // Asked in this order, each only while the ones before gave nothing.
    if (!delegate ||
        (delegate->imageToShareFor(type).isNull() && delegate->urlToShareFor(type).isEmpty() &&
         delegate->textToShareFor(type).isEmpty()))
        return;
    m_successBlock = std::move(success);
    m_failureBlock = std::move(failure);
    m_cancelBlock = std::move(cancel);
    switch (type) {
    case ShareType::twitter:
        shareOnTwitter();
        break;
    case ShareType::email:
        shareByMail();
        break;
    case ShareType::native:
        shareWithActivitySheet();
        break;
    // Every type not matched above, ShareType::facebook included, takes this path.
    default:
        shareOnFacebook();
        break;
    }
}

void ShareManager::shareOnFacebook() {
    ShareManagerDelegate* delegate = m_delegate.get();
    LMRViewController* source = delegate ? delegate->sourceViewController() : nullptr;
    if (!source)
        return;
    // Photo content with the link when there is a picture, else link content.
    LMRShareComposeViewController::Content content;
    content.serviceName = QStringLiteral("Facebook");
    content.text = ShareLinks::facebookHashtag;
    content.image = delegate->imageToShareFor(ShareType::facebook);
    content.url = delegate->urlToShareFor(ShareType::facebook);
    // With neither a picture nor a link, nothing is presented and no callback runs.
    if (content.image.isNull() && content.url.isEmpty())
        return;
    // A picture without a link is logged and answered with an OK-only alert; no callback runs.
    if (content.url.isEmpty()) {
        CrashLog(u"%@", {QStringLiteral("Facebook Service unavailable")});
        source->alertWithTitle(
            QString(), Localization::localizedString(QStringLiteral("errorSharingFacebook")),
            {Alert::Action{Localization::localizedString(QStringLiteral("OK")), {}}});
        return;
    }
    const QUrl link = content.url;
    // The composer's text is ignored here; the URL carries only the link and the fixed hashtag.
    presentComposer(source, content, [link](const QString&) {
        return ShareLinks::facebookShareUrl(link, ShareLinks::facebookHashtag);
    });
}

void ShareManager::shareOnTwitter() {
    ShareManagerDelegate* delegate = m_delegate.get();
    LMRViewController* source = delegate ? delegate->sourceViewController() : nullptr;
    if (!source)
        return;
    LMRShareComposeViewController::Content content;
    content.serviceName = QStringLiteral("Twitter");
    // Only this path lets the learner edit the text, and that edited text goes into the share URL.
    content.textEditable = true;
    content.image = delegate->imageToShareFor(ShareType::twitter);
    content.url = delegate->urlToShareFor(ShareType::twitter);
    content.text = delegate->textToShareFor(ShareType::twitter);
    const QUrl link = content.url;
    presentComposer(source, content, [link](const QString& text) {
        return ShareLinks::twitterShareUrl(text, link);
    });
}

void ShareManager::presentComposer(LMRViewController* source,
                                   const LMRShareComposeViewController::Content& content,
                                   std::function<QUrl(const QString& text)> shareUrl) {
    // If the manager or the presenter is destroyed before the composer finishes, the result is
    // dropped.
    QPointer<ShareManager> self(this);
    QPointer<LMRViewController> presenter(source);
    source->presentViewController(
        new LMRShareComposeViewController(
            content,
            [self, presenter, shareUrl = std::move(shareUrl)](
                LMRShareComposeViewController::Result result, const QString& text) {
                if (!self || !presenter)
                    return;
                // If the desktop program cannot be opened, no callback runs.
                if (result == LMRShareComposeViewController::Result::cancelled)
                    self->callCancel();
                else if (Application::openWithDesktopProgram(shareUrl(text), *presenter))
                    self->callSuccess();
            }),
        true);
}

void ShareManager::shareByMail() {
    ShareManagerDelegate* delegate = m_delegate.get();
    LMRViewController* source = delegate ? delegate->sourceViewController() : nullptr;
    if (!source)
        return;
    // No composer is shown. Success is reported only when the mail URL opens, and this path never
    // reports cancel or failure.
    if (Application::openWithDesktopProgram(
            ShareLinks::mailUrl(delegate->textToShareFor(ShareType::email)), *source))
        callSuccess();
}

void ShareManager::shareWithActivitySheet() {
    ShareManagerDelegate* delegate = m_delegate.get();
    LMRViewController* source = delegate ? delegate->sourceViewController() : nullptr;
    if (!source)
        return;
    LMRShareSheetViewController::Items items;
    items.url = delegate->urlToShareFor(ShareType::native);
    items.image = delegate->imageToShareFor(ShareType::native);
    items.text = delegate->textToShareFor(ShareType::native);
    QPointer<ShareManager> self(this);
    auto* sheet = new LMRShareSheetViewController(
        items, [self](const std::optional<QString>& completedActivity) {
            if (!self)
                return;
            // Any completed activity counts as success.
            if (completedActivity) {
                CrashLog(u"%@", {QStringLiteral("The activity %1 was successfully completed")
                                     .arg(*completedActivity)});
                self->callSuccess();
                return;
            }
            // Closed without sharing: a failure without an error, never a cancel.
            CrashLog(u"%@", {QStringLiteral("Some unknown activity wasn't susccessfully "
                                            "completed")});
            self->callFailure();
        });
    QWidget* anchorView = delegate->sourceView();
    const std::optional<QRectF> anchorRect = delegate->sourceRect();
    // The sheet becomes a popover only when there is an anchor view or rectangle; otherwise it
    // keeps its default presentation.
    if (Device::iPad() && (anchorView || anchorRect)) {
        sheet->setModalPresentationStyle(LMRViewController::ModalPresentationStyle::popover);
        sheet->setPopoverSourceView(anchorView);
        if (anchorRect)
            sheet->setPopoverSourceRect(*anchorRect);
    }
    source->presentViewController(sheet, true);
}

// A missing callback is skipped; the same holds for cancel and failure.
void ShareManager::callSuccess() const {
    if (m_successBlock)
        m_successBlock();
}

void ShareManager::callCancel() const {
    if (m_cancelBlock)
        m_cancelBlock();
}

void ShareManager::callFailure() const {
    if (m_failureBlock)
        m_failureBlock(std::nullopt);
}

} // namespace quillo
