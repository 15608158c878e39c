#pragma once

#include "gui/kit/FocusReturn.h"

#include "core/player/LessonFeedbackBannerType.h"
#include "core/player/LessonPresenter.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace quillo {

class LayoutConstraint;
class LMRModule;
class LessonFeedbackBannerView;
class LessonFeedbackBannerViewDelegate;

// The feedback banners of a lesson screen: each made at the width of the banners, centred and
// resting on the screen's bottom edge over everything else, or standing a distance below it
// while it slides or is dragged. A banner shown takes the keyboard focus; one that goes while it
// has the focus hands it back to where it was when the answer came (with its ring if it had it),
// else to what `focusFallback` answers, else to the screen.
class LessonBannerHost : public QObject {
    Q_OBJECT
public:
    static constexpr double slideDuration = 0.35;
    static constexpr double snapBackDuration = 0.175;
    // A banner starts this high until it has its own height.
    static constexpr int bannerStartHeight = 124;

    LessonBannerHost(QWidget* screen, LessonFeedbackBannerViewDelegate* delegate,
                     std::function<QWidget*()> focusFallback);

    // That banner's view; none once it has been removed.
    LessonFeedbackBannerView* bannerView(BannerId banner) const;

    // An answer has come: the focus as it stands now, ringed or not, is what the answer's banner
    // takes over and gives back to.
    void noteFocus();
    // Makes the banner below the screen and slides it up. It takes the focus noted last.
    void show(BannerId banner, LessonFeedbackBannerType type,
              const std::shared_ptr<const LMRModule>& module);
    // Sizes every banner for the screen's size now and places it at its distance below its
    // resting place.
    void place();
    // Keeps the banners above views made after them.
    void raise();
    void setOffset(BannerId banner, double offset);
    void snapBack(BannerId banner);
    void slideOut(BannerId banner, std::function<void()> completion);
    void remove(BannerId banner);

private:
    struct Banner {
        QPointer<LessonFeedbackBannerView> view;
        // How far the banner stands below its resting place.
        QPointer<LayoutConstraint> offset;
    };

    // The banner goes: it takes no more input and gives the focus back if it has it.
    void returnFocusFrom(QWidget* banner);

    QWidget* const m_screen;
    LessonFeedbackBannerViewDelegate* const m_delegate;
    const std::function<QWidget*()> m_focusFallback;
    std::map<BannerId, Banner> m_banners;
    FocusReturn m_focusBeforeBanner;
};

} // namespace quillo
