/*
 * Presents one or more badges on a card over a dark blurred backdrop, with the picture straddling
 * the card's top edge and, along the card's bottom, either one step button or two share buttons.
 * BadgeScreenFlow holds the badges and decides each look, and showCurrentBadge applies it.
 * takeStep, reached from the step button or a tap on the backdrop, shows the next badge or
 * dismisses. Sharing tracks an event, answers the share manager's delegate calls with the shown
 * picture, the flow's text and a fixed link, then dismisses, and dismissal tells the delegate when
 * there is one.
 */
#include "gui/achievements/BadgeViewController.h"

#include "gui/kit/Colors.h"
#include "gui/kit/DarkBlurView.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/LMRBorderedButton.h"
#include "gui/kit/LMRWarpAnimatorDelegate.h"
#include "gui/screens/RoundedCardView.h"

#include "core/achievements/Badge.h"
#include "core/analytics/AnalyticsService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NetworkConstants.h"
#include "core/platform/Localization.h"
#include "core/style/Device.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QTimer>

namespace quillo {

namespace {
// Makes a centred, plain-text label in the given font and colour; the caller parents it by putting
// it into a layout.
QLabel* centredLabel(const Font& font, const Color& color) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::qfont(font));
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Colors::qcolor(color));
    label->setPalette(colors);
    return label;
}

// The picture moves 8 points left and the title 8 right: 16 apart.
const ButtonContentLayout::Insets shareButtonInsets{QMarginsF(0, 0, 16, 0), QMarginsF(16, 0, 0, 0)};

// A plain button across half the card's bottom row: square corners.
LMRButton* shareButton(const Color& color, const QString& imageName, const char* titleKey) {
    auto* button = new LMRButton;
    button->setBackgroundNormalColor(Colors::qcolor(color));
    button->setCornerRadius(0);
    button->setButtonImage(Image::named(imageName));
    button->setButtonTitle(Localization::localizedString(QLatin1String(titleKey)));
    button->setImageAndTitleInsets(shareButtonInsets);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Gives the picture side for phones and for every other device; the card's top margin and
// layoutViews both use it, so they agree.
int imageSide() {
    return Device::iPhone() ? BadgeViewController::phoneImageSide
                            : BadgeViewController::padImageSide;
}
} // namespace

// The plain constructor starts with an empty flow; the badge constructors replace it and set up
// the custom warp presentation.
BadgeViewController::BadgeViewController(QWidget* parent)
    : LMRViewController(parent), m_flow({}), m_shareManager(new ShareManager(this)) {}

BadgeViewController::BadgeViewController(QList<std::shared_ptr<Badge>> badges, QWidget* parent)
    : BadgeViewController(parent) {
    m_flow = BadgeScreenFlow(std::move(badges));
    setModalPresentationStyle(ModalPresentationStyle::custom);
    setTransitioningDelegate(std::make_shared<LMRWarpAnimatorDelegate>());
}

// A single badge becomes a one-item list.
BadgeViewController::BadgeViewController(std::shared_ptr<Badge> badge, QWidget* parent)
    : BadgeViewController(QList<std::shared_ptr<Badge>>{std::move(badge)}, parent) {}

void BadgeViewController::loadView() {
    m_bluredView = new DarkBlurView(this);
    m_bluredView->setObjectName(QStringLiteral("badgeBackdrop"));
    // A tap on the backdrop takes the same step as the step button: the next badge or dismissal.
    connect(m_bluredView, &DarkBlurView::tapped, this, &BadgeViewController::takeStep);

    m_containerView = new QWidget(this);
    m_boxContainerView = new RoundedCardView(Qt::white, cardCornerRadius, m_containerView);
    m_boxContainerView->setClipsToBounds(true);
    m_imageView = new QLabel(m_containerView);
    m_imageView->setObjectName(QStringLiteral("badgeImage"));
    m_imageView->setAlignment(Qt::AlignCenter);

    const bool phone = Device::iPhone();
    m_titleLabel = centredLabel(Font::boldWithSize(titleFontSize), Color::title());
    m_titleLabel->setObjectName(QStringLiteral("badgeTitle"));
    m_textLabel = centredLabel(Font::mediumWithSize(phone ? phoneTextFontSize : padTextFontSize),
                               Color::mediumGray());
    m_textLabel->setObjectName(QStringLiteral("badgeText"));
    m_textLabel->setWordWrap(true);
    // The description is held to textMaximumLines lines of its font; longer text is cut by the
    // label's height.
    m_textLabel->setMaximumHeight(m_textLabel->fontMetrics().lineSpacing() * textMaximumLines);

    const QFont buttonFont =
        Fonts::qfont(Font::mediumWithSize(phone ? phoneButtonFontSize : padButtonFontSize));
    m_closeButton = new LMRBorderedButton;
    m_closeButton->setObjectName(QStringLiteral("badgeCloseButton"));
    m_closeButton->setTitleNormalColor(Colors::qcolor(Color::mediumGray()));
    m_closeButton->setBackgroundNormalColor(Qt::white);
    m_closeButton->setBorderColor(Colors::qcolor(Color::border()));
    m_closeButton->setCornerRadius(0);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &QAbstractButton::clicked, this, &BadgeViewController::takeStep);
    m_facebookButton = shareButton(Color::facebook(), QStringLiteral("facebook_share"), "Share");
    m_facebookButton->setObjectName(QStringLiteral("badgeShareButton"));
    connect(m_facebookButton, &QAbstractButton::clicked, this, &BadgeViewController::facebookShare);
    m_twitterButton = shareButton(Color::twitter(), QStringLiteral("twitter_share"), "Tweet");
    m_twitterButton->setObjectName(QStringLiteral("badgeTweetButton"));
    connect(m_twitterButton, &QAbstractButton::clicked, this, &BadgeViewController::tweet);

    m_xButton = new ImageButton(QStringLiteral("close-icon"), this);
    m_xButton->setObjectName(QStringLiteral("badgeXButton"));
    connect(m_xButton, &QAbstractButton::clicked, this, &BadgeViewController::dismissController);
    setEscapeButton(m_xButton);

    // The card: the texts centred in the space between the picture and the button row, which
    // spans the card's whole width. A hidden button leaves the row to the others.
    auto* card = new QVBoxLayout(m_boxContainerView);
    // The top margin clears the half of the picture that hangs into the card, plus the spacing: a
    // 120-point picture with a spacing of 10 leaves 70.
    card->setContentsMargins(0, imageSide() / 2 + spacing, 0, 0);
    card->setSpacing(spacing);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(2 * margin, 0, 2 * margin, 0);
    texts->setSpacing(spacing);
    texts->addStretch(1);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_textLabel);
    texts->addStretch(1);
    card->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    // The buttons have equal stretch factors, so one visible button spans the card and two visible
    // share buttons take half each.
    for (LMRButton* button :
         std::initializer_list<LMRButton*>{m_closeButton, m_facebookButton, m_twitterButton}) {
        button->setFont(buttonFont);
        button->setFixedHeight(buttonRowHeight);
        buttons->addWidget(button, 1);
    }
    card->addLayout(buttons);
}

void BadgeViewController::viewDidLoad() {
    // The share manager's delegate is set before any share can start, and the first badge is shown
    // only now because showCurrentBadge does nothing before the view is loaded.
    m_shareManager->setDelegate(this);
    showCurrentBadge();
    layoutViews();
}

void BadgeViewController::viewDidAppear(bool) {
    AnalyticsService::trackScreen(AnalyticsConstants::badgeScreen());
}

void BadgeViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // A resize before the view loads has no widgets to place.
    if (isViewLoaded())
        layoutViews();
}

void BadgeViewController::layoutViews() {
    const int side = imageSide();
    const QSize card = Device::iPhone() ? phoneCardSize : padCardSize;
    // The picture overlaps the card's top edge by half its height.
    const QSize container(card.width() + 2 * margin, margin + side / 2 + card.height() + margin);
    m_bluredView->setGeometry(rect());
    m_containerView->setGeometry(QRect(
        QPoint((width() - container.width()) / 2, (height() - container.height()) / 2), container));
    m_boxContainerView->setGeometry(margin, margin + side / 2, card.width(), card.height());
    m_imageView->setGeometry((container.width() - side) / 2, margin, side, side);
    const QSize cross = m_xButton->sizeHint();
    // The cross sits at its hint size near the view's top-right corner, apart from the card.
    m_xButton->setGeometry(width() - xButtonRight - cross.width(), xButtonTop, cross.width(),
                           cross.height());
}

void BadgeViewController::setCurrentBadge(std::shared_ptr<Badge> badge) {
    // The flow decides which badge is current; showing it waits until the view is loaded.
    m_flow.setCurrentBadge(std::move(badge));
    showCurrentBadge();
}

void BadgeViewController::showCurrentBadge() {
    if (!isViewLoaded())
        return;
    const std::optional<BadgeLook> look = m_flow.showCurrentBadge();
    // When the flow gives no look, the screen stays as it was.
    if (!look)
        return;
    const int side = imageSide();
    // A look without an image name shows an empty picture; the image is kept because sharing uses
    // it too.
    m_shownImage = look->imageName ? Image::named(*look->imageName, QSizeF(side, side)) : QImage();
    m_imageView->setPixmap(QPixmap::fromImage(m_shownImage));
    m_titleLabel->setText(look->title);
    m_textLabel->setText(look->description);
    // Either the step button or the two share buttons show, never both.
    m_closeButton->setVisible(!look->showsShareButtons);
    m_facebookButton->setVisible(look->showsShareButtons);
    m_twitterButton->setVisible(look->showsShareButtons);
    m_closeButton->setButtonTitle(Localization::localizedString(look->stepTitleKey));
    // The step decides what takeStep does: the next badge, or dismissal for any other step.
    m_step = look->step;
}

void BadgeViewController::takeStep() {
    if (m_step == BadgeLook::Step::next)
        nextBadge();
    else
        dismissController();
}

void BadgeViewController::nextBadge() {
    // When the flow has no next badge, nothing changes.
    if (m_flow.takeNextBadge())
        showCurrentBadge();
}

void BadgeViewController::dismissController() {
    // m_delegate is copied into the completion, so running it does not read the controller's
    // member; an empty delegate gets no call.
    dismissViewController(true, [delegate = m_delegate] {
        if (BadgeViewControllerDelegate* presenter = delegate.get())
            presenter->dismissed();
    });
}

void BadgeViewController::facebookShare() {
    shareBadge(ShareType::facebook);
}

void BadgeViewController::tweet() {
    shareBadge(ShareType::twitter);
}

void BadgeViewController::shareBadge(ShareType type) {
    // Without a current badge nothing is tracked or shared.
    if (!m_flow.currentBadge())
        return;
    const QString service =
        type == ShareType::twitter ? AnalyticsConstants::twitter() : AnalyticsConstants::facebook();
    BadgeViewControllerDelegate* presenter = m_delegate.get();
    // The properties name the service and, when a delegate exists, its source screen.
    const QVariantMap properties = m_flow.shareProperties(
        service, presenter ? std::optional(presenter->sourceScreen()) : std::nullopt);
    AnalyticsService::trackEvent(AnalyticsConstants::shareAchievement(), properties);
    // The QPointer lets the deferred completion tell whether the controller still exists before
    // dismissing it.
    QPointer<BadgeViewController> self(this);
    m_shareManager->shareVia(type,
                             [properties, self] {
                                 // The event is tracked even when the screen has gone meanwhile.
                                 QTimer::singleShot(0, qApp, [properties, self] {
                                     // The step is posted on the application object with a zero
                                     // delay, so it runs from the event loop after the share
                                     // manager's callback has returned.
                                     AnalyticsService::trackEvent(
                                         AnalyticsConstants::achievementShared(), properties);
                                     if (self)
                                         self->dismissController();
                                 });
                             },
                             {}, {});
}

QImage BadgeViewController::imageToShareFor(ShareType) {
    // The picture shared is the one last shown, at the picture side; it is empty if that look had
    // no image.
    return m_shownImage;
}

QString BadgeViewController::textToShareFor(ShareType) {
    return m_flow.shareText();
}

QUrl BadgeViewController::urlToShareFor(ShareType) {
    // Every share links to NetworkConstants::itunesURL, whatever the service.
    return NetworkConstants::itunesURL();
}

} // namespace quillo
