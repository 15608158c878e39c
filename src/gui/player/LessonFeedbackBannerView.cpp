/*
 * Builds the feedback card from the look for its banner type, stacks the instruction, the arrow
 * and the feedback text in one of two orders, paints the rounded card, and turns mouse presses,
 * moves and releases into gesture events. The BannerGesture keeps the state of a press between
 * mouse events, and each of its answers goes through report(), which drops empty answers and hands
 * taps, pans and dismissals to the delegate. press() and cancel() feed keyboard input into the
 * same gesture, so keys and the pointer reach the delegate by one path.
 */
#include "gui/player/LessonFeedbackBannerView.h"

#include "gui/player/LayerShadow.h"
#include "gui/player/TextModuleView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"

#include "core/constants/UIConstants.h"
#include "core/content/LMRModule.h"
#include "core/platform/Localization.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace quillo {

namespace {
// A negative height offset casts the shadow upwards, above the card's top edge.
constexpr double bannerShadowOffset = -3;
} // namespace

// m_look is declared before m_gesture, so the gesture is built from a look that is already set;
// reordering the members would break this.
LessonFeedbackBannerView::LessonFeedbackBannerView(const std::shared_ptr<const LMRModule>& module,
                                                   LessonFeedbackBannerType type,
                                                   const QRect& frame, QWidget* parent)
    : QWidget(parent), m_type(type), m_look(FeedbackBannerLook::forType(type)),
      m_actionLabel(new QLabel),
      m_gesture(m_look.takesTap, m_look.takesPan, QApplication::startDragDistance()) {
    // The frame's width is the one the feedback text is first laid out for below.
    setGeometry(frame);
    // Strong focus lets both Tab and a click give the banner the keyboard focus.
    setFocusPolicy(Qt::StrongFocus);
    LayerShadow::apply(this, QSizeF(0, bannerShadowOffset), shadowOpacity,
                       UIConstants::bannerShadowRadius);

    m_actionLabel->setObjectName(QStringLiteral("bannerInstruction"));
    // Plain text, so the localized instruction is never read as markup.
    m_actionLabel->setTextFormat(Qt::PlainText);
    m_actionLabel->setAlignment(Qt::AlignCenter);
    m_actionLabel->setText(Localization::localizedString(m_look.instructionKey));
    m_actionLabel->setFont(Fonts::qfont(m_look.instructionFont));
    QPalette colors = m_actionLabel->palette();
    colors.setColor(QPalette::WindowText, Colors::qcolor(m_look.instructionColor));
    m_actionLabel->setPalette(colors);

    if (module) {
        m_textModuleView = new TextModuleView(frame.width() - 2 * margin, module->elements());
        m_textModuleView->setObjectName(QStringLiteral("bannerText"));
        // The whole card takes taps and drags; the feedback's links lead nowhere here.
        m_textModuleView->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_look.showsArrow) {
        m_arrowImageView = new QLabel;
        m_arrowImageView->setObjectName(QStringLiteral("bannerArrow"));
        m_arrowImageView->setPixmap(
            QPixmap::fromImage(Image::named(QStringLiteral("swipe-icon-error"))));
    }

    // Without feedback text the instruction stands alone, as far from the top as from the bottom.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, m_textModuleView ? margin : padding, margin, padding);
    layout->setSpacing(0);
    if (m_arrowImageView) {
        layout->addWidget(m_actionLabel);
        // Half the padding, 8, between the instruction and the arrow.
        layout->addSpacing(padding / 2);
        layout->addWidget(m_arrowImageView, 0, Qt::AlignHCenter);
        if (m_textModuleView) {
            layout->addSpacing(padding);
            layout->addWidget(m_textModuleView);
        }
    } else {
        if (m_textModuleView) {
            layout->addWidget(m_textModuleView);
            layout->addSpacing(padding / 2);
        }
        layout->addWidget(m_actionLabel);
    }
}

void LessonFeedbackBannerView::setBannerWidth(int width) {
    // Without feedback text nothing needs to flow anew; the instruction label follows the layout.
    if (m_textModuleView)
        m_textModuleView->setLineWidth(width - 2 * margin);
}

void LessonFeedbackBannerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::qcolor(m_look.cardColor));
    painter.drawRoundedRect(rect(), UIConstants::bannerCornerRadius,
                            UIConstants::bannerCornerRadius);
}

FocusRing::Outline LessonFeedbackBannerView::focusRingOutline() const {
    return FocusRing::inside(this, UIConstants::bannerCornerRadius);
}

void LessonFeedbackBannerView::press() {
    report(m_gesture.pressed());
}

bool LessonFeedbackBannerView::cancel() {
    const BannerGesture::Event cancelled = m_gesture.cancelled();
    report(cancelled);
    // Read from the local copy, not from the banner, since report() may have removed the banner.
    return !std::holds_alternative<std::monostate>(cancelled);
}

void LessonFeedbackBannerView::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a gesture; other presses stay unaccepted and go on to the
    // parent.
    if (event->button() != Qt::LeftButton)
        return;
    // Global positions keep the measured distance apart from wherever the banner itself has moved
    // during the drag.
    m_gesture.press(event->globalPosition());
    event->accept();
}

void LessonFeedbackBannerView::mouseMoveEvent(QMouseEvent* event) {
    // The banner's height goes with each move so that a pan can carry it to the delegate.
    report(m_gesture.move(event->globalPosition(), height()));
}

void LessonFeedbackBannerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        report(m_gesture.release(event->globalPosition(), height()));
}

void LessonFeedbackBannerView::report(const BannerGesture::Event& event) {
    LessonFeedbackBannerViewDelegate* delegate = m_delegate.get();
    // Without a delegate, or when the gesture gives nothing, the event is dropped.
    if (!delegate || std::holds_alternative<std::monostate>(event))
        return;
    // The delegate may remove the banner: nothing of it is touched afterwards.
    if (std::holds_alternative<BannerGesture::Tap>(event))
        delegate->continueButtonPressed();
    else if (const auto* pan = std::get_if<BannerPan>(&event))
        delegate->userSwippedWithRecognizer(*pan);
    else
        delegate->dismissBannerPressed();
}

} // namespace quillo
