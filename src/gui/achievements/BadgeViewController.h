#pragma once

#include "gui/kit/LMRViewController.h"
#include "gui/kit/ShareManager.h"
#include "gui/kit/WeakDelegate.h"

#include "core/achievements/BadgeScreenFlow.h"

#include <QImage>
#include <QList>

#include <memory>

class QLabel;

namespace quillo {

class Badge;
class DarkBlurView;
class ImageButton;
class LMRBorderedButton;
class LMRButton;
class RoundedCardView;

// The screen that presented the badge screen.
class BadgeViewControllerDelegate {
public:
    virtual ~BadgeViewControllerDelegate() = default;
    // The presenter's analytics screen name, sent as "source" with the share events.
    virtual QString sourceScreen() = 0;
    // The badge screen has finished its dismissal (by the close step, the cross or a share);
    // nothing by default.
    virtual void dismissed() {}
};

// Shows up to three badges one at a time over a dark blur of the screen behind: the badge's
// large picture over a white card with its title and description and, at the card's bottom,
// "Share" and "Tweet" for an earned badge or one close button for a locked one. The close button
// and a tap on the blur take the step the badge allows: "Next" while another badge waits and
// fewer than three were shown, else "Close". The cross at the top right always closes. A shared
// badge closes the screen too. Each way out tells the delegate dismissed() once the screen is
// gone. Made with badges, it is presented and dismissed with the warp transition.
//
// A presenter makes it with the badges, sets the delegate (held weakly) and presents it,
// animated; the presentation owns it.
//
// Object names for tests: "badgeBackdrop", "badgeImage", "badgeTitle", "badgeText",
// "badgeCloseButton", "badgeShareButton", "badgeTweetButton", "badgeXButton".
class BadgeViewController : public LMRViewController, public ShareManagerDelegate {
    Q_OBJECT
public:
    static constexpr qsizetype maximumNumberOfBadges = BadgeScreenFlow::maximumNumberOfBadges;

    static constexpr int phoneImageSide = 140;
    static constexpr int padImageSide = 180;
    static constexpr QSize phoneCardSize{288, 248};
    static constexpr QSize padCardSize{320, 280};
    static constexpr int cardCornerRadius = 8;
    static constexpr int margin = 8;
    static constexpr int spacing = 16;
    static constexpr int buttonRowHeight = 52;
    static constexpr int xButtonTop = 34;
    static constexpr int xButtonRight = 24;
    static constexpr double phoneButtonFontSize = 14;
    static constexpr double padButtonFontSize = 16;
    static constexpr double titleFontSize = 18;
    static constexpr double phoneTextFontSize = 16;
    static constexpr double padTextFontSize = 18;
    static constexpr int textMaximumLines = 3;

    // No badge and none to come, presented in the default style.
    explicit BadgeViewController(QWidget* parent = nullptr);
    explicit BadgeViewController(QList<std::shared_ptr<Badge>> badges, QWidget* parent = nullptr);
    // The screen for one badge.
    explicit BadgeViewController(std::shared_ptr<Badge> badge, QWidget* parent = nullptr);

    BadgeViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(BadgeViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    const std::shared_ptr<Badge>& currentBadge() const { return m_flow.currentBadge(); }
    // Shows the badge at once.
    void setCurrentBadge(std::shared_ptr<Badge> badge);
    // The badges still to come; the screen does not change.
    const QList<std::shared_ptr<Badge>>& badges() const { return m_flow.badges(); }
    void setBadges(QList<std::shared_ptr<Badge>> badges) { m_flow.setBadges(std::move(badges)); }

    void nextBadge();
    void dismissController();
    void facebookShare();
    void tweet();

    // ShareManagerDelegate.
    LMRViewController* sourceViewController() override { return this; }
    QImage imageToShareFor(ShareType type) override;
    QString textToShareFor(ShareType type) override;
    QUrl urlToShareFor(ShareType type) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCurrentBadge();
    // What the close button and a tap on the blur do for the badge on screen.
    void takeStep();
    void shareBadge(ShareType type);
    void layoutViews();

    WeakDelegate<BadgeViewControllerDelegate> m_delegate;
    BadgeScreenFlow m_flow;
    BadgeLook::Step m_step = BadgeLook::Step::close;
    QImage m_shownImage;
    ShareManager* m_shareManager;

    DarkBlurView* m_bluredView = nullptr;
    QWidget* m_containerView = nullptr;
    QLabel* m_imageView = nullptr;
    RoundedCardView* m_boxContainerView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    LMRBorderedButton* m_closeButton = nullptr;
    LMRButton* m_facebookButton = nullptr;
    LMRButton* m_twitterButton = nullptr;
    ImageButton* m_xButton = nullptr;
};

} // namespace quillo
