/*
 * Makes, places, animates and removes a lesson screen's feedback banners, keyed by BannerId. Each
 * banner pairs its view with a LayoutConstraint holding how far it stands below its resting place;
 * every change of that constraint's shown value calls place, so sliding in, dragging, snapping
 * back and sliding out all position the banner through one path. noteFocus has to run before show
 * for the banner to know what focus to give back. Views and constraints are held by QPointer, so
 * entries whose objects were deleted are skipped.
 */
#include "gui/player/LessonBannerHost.h"

#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LayoutConstraint.h"
#include "gui/player/LessonColumnView.h"
#include "gui/player/LessonFeedbackBannerView.h"

#include "core/constants/UIConstants.h"

#include <QTimer>

#include <cmath>
#include <utility>

namespace quillo {

LessonBannerHost::LessonBannerHost(QWidget* screen, LessonFeedbackBannerViewDelegate* delegate,
                                   std::function<QWidget*()> focusFallback)
    : QObject(screen), m_screen(screen), m_delegate(delegate),
      m_focusFallback(std::move(focusFallback)) {}

LessonFeedbackBannerView* LessonBannerHost::bannerView(BannerId banner) const {
    const auto found = m_banners.find(banner);
    return found == m_banners.end() ? nullptr : found->second.view.data();
}

void LessonBannerHost::noteFocus() {
    m_focusBeforeBanner.remember(m_screen->window());
}

void LessonBannerHost::show(BannerId banner, LessonFeedbackBannerType type,
                            const std::shared_ptr<const LMRModule>& module) {
    const int bannerWidth = int(UIConstants::bannerWidth());
    // The first rect lies wholly below the screen: its top is the screen's bottom edge.
    const QRect start((m_screen->width() - bannerWidth) / 2, m_screen->height(), bannerWidth,
                      bannerStartHeight);
    auto* view = new LessonFeedbackBannerView(module, type, start, m_screen);
    view->setObjectName(QStringLiteral("feedbackBanner"));
    view->setDelegate(m_delegate);
    // The real height is known before the offset is made, because the offset starts at that
    // height.
    view->resize(bannerWidth, LessonColumnView::heightAtWidth(view, bannerWidth));
    // It starts hidden below the screen and slides up to rest on its bottom edge.
    auto* offset = new LayoutConstraint(view->height(), view);
    connect(offset, &LayoutConstraint::shownConstantChanged, this, &LessonBannerHost::place);
    m_banners[banner] = {view, offset};
    view->show();
    view->raise();
    // The banner's keys answer it at once: Return goes on or tries again. After an answer from
    // the keyboard it shows the ring.
    KeyboardFocus::giveFocus(view, m_focusBeforeBanner.hadRing());
    // Placed before the animation starts so the first frame shows the banner at its hidden
    // position.
    place();
    // Animating the offset to 0 slides it up; each step calls place through shownConstantChanged.
    offset->animateToConstant(0, slideDuration, view, [] {});
}

void LessonBannerHost::place() {
    // As wide as the banners are at the window's size now, and as high as that width needs.
    const int width = int(UIConstants::bannerWidth());
    for (const auto& [id, banner] : m_banners) {
        // A banner whose view or constraint was deleted keeps its entry but is no longer placed.
        if (!banner.view || !banner.offset)
            continue;
        banner.view->setBannerWidth(width);
        const int height = LessonColumnView::heightAtWidth(banner.view, width);
        // Top = screen height − banner height + offset: offset 0 rests on the bottom edge, offset
        // equal to the height hides it below.
        banner.view->setGeometry((m_screen->width() - width) / 2,
                                 m_screen->height() - height +
                                     int(std::lround(banner.offset->shownConstant())),
                                 width, height);
    }
}

void LessonBannerHost::raise() {
    for (const auto& [id, banner] : m_banners) {
        if (banner.view)
            banner.view->raise();
    }
}

void LessonBannerHost::setOffset(BannerId banner, double offset) {
    const auto found = m_banners.find(banner);
    // An unknown banner or one whose constraint is gone is ignored.
    if (found != m_banners.end() && found->second.offset)
        found->second.offset->setConstant(offset);
}

void LessonBannerHost::snapBack(BannerId banner) {
    const auto found = m_banners.find(banner);
    if (found != m_banners.end() && found->second.offset)
        found->second.offset->animateToConstant(0, snapBackDuration, found->second.view, [] {});
}

void LessonBannerHost::slideOut(BannerId banner, std::function<void()> completion) {
    const auto found = m_banners.find(banner);
    // The banner stops taking clicks and gives the focus back at once, before its slide begins.
    if (found != m_banners.end())
        returnFocusFrom(found->second.view);
    if (found == m_banners.end() || !found->second.view || !found->second.offset) {
        // Deferred so the completion always runs later from the event loop, as it does after a
        // slide.
        QTimer::singleShot(0, this, std::move(completion));
        return;
    }
    // Slides down by its own height, back to where it started.
    found->second.offset->animateToConstant(found->second.view->height(), slideDuration, this,
                                            std::move(completion));
}

void LessonBannerHost::remove(BannerId banner) {
    const auto found = m_banners.find(banner);
    if (found == m_banners.end())
        return;
    if (LessonFeedbackBannerView* view = found->second.view) {
        returnFocusFrom(view);
        view->hide();
        // Deleted once control returns to the event loop, so a removal from the banner's own event
        // does not delete it mid-handling.
        view->deleteLater();
    }
    // The entry goes at once, so bannerView answers null from here on.
    m_banners.erase(found);
}

void LessonBannerHost::returnFocusFrom(QWidget* banner) {
    if (!banner)
        return;
    // A banner on its way out takes no more clicks, nor does it cover what gets the focus.
    banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a banner holding the focus hands it on; otherwise the focus stays where it is.
    if (!banner->hasFocus())
        return;
    QWidget* fallback = m_focusFallback();
    m_focusBeforeBanner.giveBack(fallback ? fallback : m_screen);
}

} // namespace quillo
