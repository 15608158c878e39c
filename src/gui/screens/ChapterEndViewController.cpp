/*
 * Drives the chapter-end screen. loadView builds its widgets, applyContent fills them from
 * ChapterEndContent, and layoutViews positions them from ChapterEndLayout. layoutViews runs again
 * on resize, on a device-profile change and on every step of a feedback-button animation. Whether
 * feedback counts, what a banner tap does, when the goal picker closes and where to go next are
 * all decided by the ChapterEndFlow member; this class turns its answers into animations,
 * presentations and navigation. The banner's height above the bottom edge is a LayoutConstraint
 * constant. placeBanner reruns whenever the constant's shown value changes and makes the scroll
 * area end at the banner's top.
 */
#include "gui/screens/ChapterEndViewController.h"

#include "gui/screens/ChapterFeedbackButton.h"
#include "gui/screens/ReportingViewController.h"

#include "gui/browse/ActionsManager.h"
#include "gui/browse/TabBarController.h"
#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/kit/LMRSnapshotView.h"
#include "gui/kit/LayoutConstraint.h"
#include "gui/kit/String.h"
#include "gui/kit/View.h"
#include "gui/player/StyledTextParagraph.h"

#include "core/analytics/AnalyticsService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/RandomSource.h"
#include "core/style/TimingFunction.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <functional>

namespace quillo {

namespace {
// 0.35 s times 1000 gives 350 ms, the same length as bannerDelayMs.
constexpr int animationMs = int(ChapterEndViewController::animationDuration * 1000);

// The title: styled text on as many lines as it needs, each line centred.
class CentredParagraph : public StyledTextParagraph {
public:
    using StyledTextParagraph::StyledTextParagraph;

protected:
    // The document is rebuilt on every paint from the current styled text, font and text colour,
    // so changes to any of them show without extra bookkeeping.
    void paintEvent(QPaintEvent*) override {
        const auto document =
            String::textDocument(styledText(), font(), palette().color(QPalette::WindowText));
        QTextOption option = document->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        document->setDefaultTextOption(option);
        // The text width is the widget's width, so each line wraps at the widget's edge and is
        // centred within it.
        document->setTextWidth(width());
        QPainter painter(this);
        document->drawContents(&painter);
    }
};

QWidget* makeSeparator(QWidget* parent) {
    auto* separator = new QWidget(parent);
    separator->setAutoFillBackground(true);
    QPalette colors = separator->palette();
    colors.setColor(QPalette::Window, Colors::qcolor(Color::lightGray()));
    separator->setPalette(colors);
    return separator;
}

void setTextColor(QWidget* view, const Color& color) {
    QPalette colors = view->palette();
    colors.setColor(QPalette::WindowText, Colors::qcolor(color));
    view->setPalette(colors);
}

// Runs `step` with the progress from 0 to 1 over the chapter end's animation time (the curve of a
// plain view animation), then `finished`, unless `context` is gone.
void animate(QObject* context, std::function<void(double)> step, std::function<void()> finished) {
    // The animation is a child of the context and is deleted when it stops. Both connections use
    // the context, so no step or completion runs after the context is destroyed.
    auto* animation = new QVariantAnimation(context);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(AnimationDurations::fromMilliseconds(animationMs));
    animation->setEasingCurve(TimingFunction::easeInEaseOut());
    QObject::connect(animation, &QVariantAnimation::valueChanged, context,
                     [step](const QVariant& value) { step(value.toDouble()); });
    QObject::connect(animation, &QAbstractAnimation::finished, context, std::move(finished));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

ChapterEndViewController::ChapterEndViewController(std::shared_ptr<LMRChapter> chapter,
                                                   QWidget* parent)
    : LMRViewController(parent), m_flow(std::move(chapter)) {
    setObjectName(QStringLiteral("chapterEndViewController"));
    TabBarController::setHidesBottomBarWhenPushed(this, true);
}

void ChapterEndViewController::loadView() {
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(colors);

    // The content widget has no parent here; it is given to the scroll area at the end of
    // loadView, and all other views in it are its children.
    m_contentView = new QWidget;
    m_backgroundImageView = new QLabel(m_contentView);
    m_backgroundImageView->setObjectName(QStringLiteral("chapterEndBackground"));
    m_imageView = new QLabel(m_contentView);
    m_imageView->setObjectName(QStringLiteral("chapterEndImage"));
    m_separatorViewOne = makeSeparator(m_contentView);
    m_titleLabel = new CentredParagraph(m_contentView);
    m_titleLabel->setObjectName(QStringLiteral("chapterEndTitle"));
    setTextColor(m_titleLabel, Color::title());
    m_separatorViewTwo = makeSeparator(m_contentView);

    m_feedbackContainer = new QWidget(m_contentView);
    m_enjoyLabel = new QLabel(m_feedbackContainer);
    m_enjoyLabel->setObjectName(QStringLiteral("chapterEndEnjoy"));
    m_enjoyLabel->setTextFormat(Qt::PlainText);
    m_enjoyLabel->setAlignment(Qt::AlignCenter);
    setTextColor(m_enjoyLabel, Color::mediumGray());
    m_buttonContainer = new QWidget(m_feedbackContainer);
    m_buttonContainer->setObjectName(QStringLiteral("chapterEndButtonRow"));
    KeyboardFocus::setButtonRow(m_buttonContainer);
    m_yesButton = new ChapterFeedbackButton(m_buttonContainer);
    m_yesButton->setObjectName(QStringLiteral("chapterEndYesButton"));
    m_yesButton->setText(QStringLiteral("👍"));
    connect(m_yesButton, &QAbstractButton::clicked, this,
            &ChapterEndViewController::givePositiveChapterFeedback);
    m_noButton = new ChapterFeedbackButton(m_buttonContainer);
    m_noButton->setObjectName(QStringLiteral("chapterEndNoButton"));
    m_noButton->setText(QStringLiteral("👎"));
    connect(m_noButton, &QAbstractButton::clicked, this,
            &ChapterEndViewController::giveNegativeChapterFeedback);

    // Built last, after every view inside the content exists.
    m_scrollView = View::clearScrollArea(m_contentView, false, this);
    m_scrollView->setObjectName(QStringLiteral("chapterEndScrollView"));
}

void ChapterEndViewController::viewDidLoad() {
    LMRViewController::viewDidLoad();
    // The character is drawn once per load and reused by applyContent after a device-profile
    // change, so the pictures and texts do not switch to another character then.
    m_character = ChapterEndContent::drawCharacter(RandomSource::current());
    applyContent();
    setupBanner();
    layoutViews();
}

void ChapterEndViewController::applyContent() {
    // chapter() is dereferenced, so the flow's chapter must not be null.
    m_content = ChapterEndContent::make(*chapter(), m_character);
    m_imageView->setPixmap(QPixmap::fromImage(Image::named(m_content.endImageName)));
    if (m_content.backgroundImageName)
        m_backgroundImageView->setPixmap(
            QPixmap::fromImage(Image::named(*m_content.backgroundImageName)));
    else
        m_backgroundImageView->clear();
    m_titleLabel->setStyledText(m_content.title);
    m_enjoyLabel->setText(m_content.enjoyText);
    m_enjoyLabel->setFont(Fonts::qfont(m_content.enjoyFont));
}

void ChapterEndViewController::setupBanner() {
    const auto next = m_flow.nextChapter();
    const auto& tutorial = m_flow.tutorial();
    // With neither a next chapter nor a tutorial there is no banner. Both banner pointers stay
    // null, showBanner and hideBanner return at once, and the scroll area keeps the full height.
    if (!next && !tutorial)
        return;
    const ChapterEndLayout::Metrics metrics = ChapterEndLayout::metrics();
    // A zero height and a zero constant give only a starting frame; placeBanner then uses the
    // banner's real fitting height.
    const QRect frame = ChapterEndLayout::bannerFrame(metrics, size(), 0, 0).toRect();
    // A next chapter takes priority over the tutorial.
    m_feedbackBannerView = next ? new ChapterEndBannerView(frame, *next, this)
                                : new ChapterEndBannerView(frame, *tutorial, this);
    m_feedbackBannerView->setObjectName(QStringLiteral("chapterEndBanner"));
    m_feedbackBannerView->setDelegate(this);
    // The constant starts at 0, the hidden position, and showBanner moves it.
    m_feedbackBannerTopConstraint = new LayoutConstraint(0, this);
    connect(m_feedbackBannerTopConstraint, &LayoutConstraint::shownConstantChanged, this,
            &ChapterEndViewController::placeBanner);
    // Raised so the banner draws above the scroll area it overlaps while sliding.
    m_feedbackBannerView->raise();
    placeBanner();
}

void ChapterEndViewController::viewWillAppear(bool animated) {
    LMRViewController::viewWillAppear(animated);
    if (LMRNavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void ChapterEndViewController::viewDidAppear(bool animated) {
    LMRViewController::viewDidAppear(animated);
    AnalyticsService::trackScreen(AnalyticsConstants::chapterEndScreen());
    // The timer is tied to this controller, so it never fires after the controller is gone.
    // showBanner returns unless the constant is still 0, so a later appearance does not slide the
    // banner again.
    QTimer::singleShot(bannerDelayMs, this, &ChapterEndViewController::showBanner);
}

void ChapterEndViewController::deviceProfileDidChange(const DeviceProfile& previous) {
    LMRViewController::deviceProfileDidChange(previous);
    // Content is rebuilt because its fonts come from the device profile; the drawn character is
    // kept.
    applyContent();
    if (m_feedbackBannerView)
        m_feedbackBannerView->applyDeviceLook();
    layoutViews();
}

void ChapterEndViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // Before the view loads, the widgets layoutViews sets are still null.
    if (isViewLoaded())
        layoutViews();
}

void ChapterEndViewController::layoutViews() {
    const ChapterEndLayout::Metrics metrics = ChapterEndLayout::metrics();
    ChapterEndLayout::Measured measured;
    // A label without a picture measures 0 x 0.
    measured.image = m_imageView->pixmap().deviceIndependentSize();
    measured.background = m_backgroundImageView->pixmap().deviceIndependentSize();
    // The title wraps to the layout's content width, so its height is asked for at that width.
    measured.titleHeight = m_titleLabel->heightForWidth(int(metrics.contentWidth));
    measured.enjoyHeight = m_enjoyLabel->sizeHint().height();
    const ChapterEndLayout::Frames frames =
        ChapterEndLayout::frames(metrics, width(), measured, m_choice);

    m_contentView->resize(frames.contentSize.toSize());
    m_backgroundImageView->setGeometry(frames.background.toRect());
    m_imageView->setGeometry(frames.image.toRect());
    m_separatorViewOne->setGeometry(frames.separatorOne.toRect());
    m_titleLabel->setGeometry(frames.title.toRect());
    m_separatorViewTwo->setGeometry(frames.separatorTwo.toRect());
    m_feedbackContainer->setGeometry(frames.feedback.toRect());
    m_enjoyLabel->setGeometry(frames.enjoy.toRect());
    m_buttonContainer->setGeometry(frames.buttonRow.toRect());
    const auto placeButton = [&metrics](ChapterFeedbackButton* button, const QRectF& frame,
                                        double opacity) {
        button->setGeometry(frame.toRect());
        // A button frame twice the layout's button size draws its title at twice the size.
        button->setTitleScale(frame.width() / metrics.buttonSize);
        button->setOpacity(opacity);
    };
    placeButton(m_yesButton, frames.yes, frames.yesOpacity);
    placeButton(m_noButton, frames.no, frames.noOpacity);
    // The banner goes last so the scroll area is cut to its latest position.
    placeBanner();
}

void ChapterEndViewController::placeBanner() {
    // The content scrolls above the banner as far as it has come up, so that nothing the
    // learner can reach lies under it, and Tab scrolls a button out from under it.
    int bannerTop = height();
    if (m_feedbackBannerView && m_feedbackBannerTopConstraint) {
        const QRect banner =
            ChapterEndLayout::bannerFrame(ChapterEndLayout::metrics(), size(),
                                          m_feedbackBannerView->sizeHint().height(),
                                          m_feedbackBannerTopConstraint->shownConstant())
                .toRect();
        m_feedbackBannerView->setGeometry(banner);
        // A banner whose top lies at or below the bottom edge, as when it is hidden, leaves the
        // scroll area at full height.
        bannerTop = std::min(bannerTop, banner.top());
    }
    m_scrollView->setGeometry(0, 0, width(), bannerTop);
}

void ChapterEndViewController::showBanner() {
    // The slide starts only from the hidden position, with a banner still present.
    if (!m_feedbackBannerView || !m_feedbackBannerTopConstraint ||
        m_feedbackBannerTopConstraint->constant() != 0)
        return;
    // The target is minus the banner's current height, which puts its top that far above the
    // bottom edge.
    m_feedbackBannerTopConstraint->animateToConstant(-m_feedbackBannerView->height(),
                                                     animationDuration, this, [] {});
}

void ChapterEndViewController::hideBanner() {
    if (!m_feedbackBannerView || !m_feedbackBannerTopConstraint)
        return;
    // After the slide, the banner and its constraint are deleted later. Both pointers are cleared
    // so placeBanner gives the scroll area the full height and later calls see no banner.
    m_feedbackBannerTopConstraint->animateToConstant(0, animationDuration, this, [this] {
        // The QPointer checks cover a banner or constraint already destroyed before the slide
        // ends.
        if (m_feedbackBannerView)
            m_feedbackBannerView->deleteLater();
        if (m_feedbackBannerTopConstraint)
            m_feedbackBannerTopConstraint->deleteLater();
        m_feedbackBannerView = nullptr;
        m_feedbackBannerTopConstraint = nullptr;
        placeBanner();
    });
}

void ChapterEndViewController::hideBannerAndContinue() {
    hideBanner();
    // A picture of the content fades in its place: the shadows of the buttons are effects of
    // their own, which Qt cannot draw inside a second one.
    auto* picture = LMRSnapshotView::snapshot(m_scrollView, m_scrollView->size(), this);
    picture->setObjectName(QStringLiteral("chapterEndFadingContent"));
    // Stacked under the banner, if there is one, so the sliding banner stays on top of the fading
    // picture.
    if (m_feedbackBannerView)
        picture->stackUnder(m_feedbackBannerView);
    // Only the picture stays visible, and its opacity goes from 1 to 0 over 350 ms before the
    // screen leads on.
    m_scrollView->hide();
    animate(
        this, [picture](double progress) { picture->setOpacity(1 - progress); },
        [this] { continueAfterChapterEnd(); });
}

void ChapterEndViewController::continueAfterChapterEnd() {
    ChapterEndViewControllerDelegate* owner = delegate();
    switch (m_flow.continuation(owner != nullptr)) {
    case ChapterEndFlow::Continuation::openNextChapter:
        // owner is dereferenced, so this case relies on the flow choosing it only when told a
        // delegate exists.
        owner->openChapter(m_flow.nextChapter(), this);
        break;
    case ChapterEndFlow::Continuation::showExplore:
        if (LMRNavigationController* navigation = navigationController())
            navigation->popToRootViewController(false);
        ActionsManager::selectTab(TabBarItem::explore);
        ActionsManager::popSelectedTabToRoot();
        break;
    }
}

void ChapterEndViewController::givePositiveChapterFeedback() {
    // The flow refuses a second answer, and then the buttons stay as they are.
    if (!m_flow.givePositiveChapterFeedback())
        return;
    // Disabling the chosen button keeps it from being clicked again during or after the animation.
    m_yesButton->setEnabled(false);
    animateChosenButton(ChapterEndLayout::Button::yes, [] {});
}

void ChapterEndViewController::giveNegativeChapterFeedback() {
    if (!m_flow.giveNegativeChapterFeedback())
        return;
    m_noButton->setEnabled(false);
    animateChosenButton(ChapterEndLayout::Button::no, [this] {
        // The feedback sheet is presented only once the chosen button has finished growing.
        presentViewController(new ReportingViewController(chapter()), true);
    });
}

void ChapterEndViewController::animateChosenButton(ChapterEndLayout::Button button,
                                                   std::function<void()> completion) {
    // The choice starts at progress 0, so the first layout step still matches the row before the
    // click.
    m_choice = ChapterEndLayout::Choice{button, 0};
    animate(
        this,
        [this](double progress) {
            // m_choice was set just before the animation started. It is left at progress 1
            // afterwards, so later layouts keep the answered row.
            m_choice->progress = progress;
            layoutViews();
        },
        std::move(completion));
}

void ChapterEndViewController::bannerWasTapped() {
    switch (m_flow.bannerWasTapped()) {
    case ChapterEndFlow::BannerTap::ignore:
        break;
    case ChapterEndFlow::BannerTap::hideBannerAndContinue:
        hideBannerAndContinue();
        break;
    // The picker is remembered through a QPointer, so goalPickerAnswered dismisses only a picker
    // that still exists.
    case ChapterEndFlow::BannerTap::presentGoalPicker: {
        auto* picker = new SetGoalViewController;
        picker->setDelegate(this);
        m_goalPicker = picker;
        // The flow is told only once the presentation has completed.
        presentViewController(picker, true, [] { ChapterEndFlow::goalPickerWasPresented(); });
        break;
    }
    }
}

QString ChapterEndViewController::sourceScreen() {
    return AnalyticsConstants::chapterEndScreen();
}

void ChapterEndViewController::setGoal(qint64 lessonsPerDay) {
    // The flow reports back through the callback, so the picker closes only after the goal has
    // been handled.
    ChapterEndFlow::setGoal(lessonsPerDay, this, [this] { goalPickerAnswered(); });
}

void ChapterEndViewController::dontSetGoal() {
    goalPickerAnswered();
}

void ChapterEndViewController::goalPickerAnswered() {
    // The flow lets this through once, so a second answer neither dismisses nor continues again.
    if (!m_flow.goalPickerAnswered())
        return;
    if (m_goalPicker)
        dismissViewController(true);
    // The banner slides away and the content fades even when no picker was shown.
    hideBannerAndContinue();
}

} // namespace quillo
