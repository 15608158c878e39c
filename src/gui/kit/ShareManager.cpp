#include "gui/kit/ShareManager.h"

#include "gui/kit/ExternalUrlOpener.h"
#include "gui/kit/LMRShareComposeViewController.h"
#include "gui/kit/LMRShareSheetViewController.h"
#include "gui/kit/LMRViewController.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Localization.h"
#include "core/platform/ShareLinks.h"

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
    if (content.image.isNull() && content.url.isEmpty())
        return;
    if (content.url.isEmpty()) {
        showUnavailable(source, QStringLiteral("Facebook Service unavailable"),
                        QStringLiteral("errorSharingFacebook"));
        return;
    }
    const QUrl link = content.url;
    presentComposer(
        source, content,
        [link](const QString&) {
            return ShareLinks::facebookShareUrl(link, ShareLinks::facebookHashtag);
        },
        QStringLiteral("Facebook Service unavailable"), QStringLiteral("errorSharingFacebook"));
}

void ShareManager::shareOnTwitter() {
    ShareManagerDelegate* delegate = m_delegate.get();
    LMRViewController* source = delegate ? delegate->sourceViewController() : nullptr;
    if (!source)
        return;
    LMRShareComposeViewController::Content content;
    content.serviceName = QStringLiteral("Twitter");
    content.textEditable = true;
    content.image = delegate->imageToShareFor(ShareType::twitter);
    content.url = delegate->urlToShareFor(ShareType::twitter);
    content.text = delegate->textToShareFor(ShareType::twitter);
    const QUrl link = content.url;
    presentComposer(
        source, content,
        [link](const QString& text) { return ShareLinks::twitterShareUrl(text, link); },
        QStringLiteral("Twitter Service unavailable"), QStringLiteral("errorSharingTwitter"));
}

void ShareManager::presentComposer(LMRViewController* source,
                                   const LMRShareComposeViewController::Content& content,
                                   std::function<QUrl(const QString& text)> shareUrl,
                                   const QString& logLine, const QString& messageKey) {
    QPointer<ShareManager> self(this);
    QPointer<LMRViewController> presenter(source);
    source->presentViewController(
        new LMRShareComposeViewController(
            content,
            [self, presenter, shareUrl = std::move(shareUrl), logLine,
             messageKey](LMRShareComposeViewController::Result result, const QString& text) {
                if (!self)
                    return;
                if (result == LMRShareComposeViewController::Result::cancelled)
                    self->callCancel();
                else if (ExternalUrlOpener::openUrl(shareUrl(text)))
                    self->callSuccess();
                else
                    self->showUnavailable(presenter, logLine, messageKey);
            }),
        true);
}

void ShareManager::shareByMail() {
    ShareManagerDelegate* delegate = m_delegate.get();
    if (!delegate || !delegate->sourceViewController())
        return;
    if (ExternalUrlOpener::openUrl(ShareLinks::mailUrl(delegate->textToShareFor(ShareType::email))))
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
    source->presentViewController(
        new LMRShareSheetViewController(
            items,
            [self](const std::optional<QString>& activity, bool completed,
                   const std::optional<LMRError>& error) {
                if (!self)
                    return;
                if (completed) {
                    CrashLog(u"%@", {activity ? QStringLiteral("The activity %1 was successfully "
                                                               "completed")
                                                    .arg(*activity)
                                              : QStringLiteral("Some unknown activity was "
                                                               "susccessfully completed")});
                    self->callSuccess();
                    return;
                }
                CrashLog(u"%@", {activity ? QStringLiteral("The activity %1 wasn't successfully "
                                                           "completed")
                                                .arg(*activity)
                                          : QStringLiteral("Some unknown activity wasn't "
                                                           "susccessfully completed")});
                // Closed without choosing is a failure too, with no error: the sheet never
                // cancels.
                self->callFailure(error);
            }),
        true);
}

void ShareManager::callSuccess() const {
    if (m_successBlock)
        m_successBlock();
}

void ShareManager::callCancel() const {
    if (m_cancelBlock)
        m_cancelBlock();
}

void ShareManager::callFailure(const std::optional<LMRError>& error) const {
    if (m_failureBlock)
        m_failureBlock(error);
}

void ShareManager::showUnavailable(LMRViewController* source, const QString& logLine,
                                   const QString& messageKey) const {
    CrashLog(u"%@", {logLine});
    if (!source)
        return;
    source->alertWithTitle(
        QString(), Localization::localizedString(messageKey),
        {Alert::Action{Localization::localizedString(QStringLiteral("OK")), {}}});
}

} // namespace quillo
