/*
 * Builds the up-next banner: a tappable cell with a rounded white card holding an instruction
 * label, a picture and a title, all filled from a ChapterEndBannerContent made for a chapter or a
 * tutorial. Every placement comes from ChapterEndLayout::bannerFrames, which is given the current
 * width and each part's one-line natural size. layoutViews applies those frames on resize and
 * after applyDeviceLook changes the fonts, and sizeHint reports the height they need. The cell's
 * clicked signal reaches the delegate through tapped.
 */
#include "gui/screens/ChapterEndBannerView.h"

#include "gui/screens/RoundedCardView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/ElidingLabel.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/player/LayerShadow.h"

#include "core/constants/UIConstants.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

namespace quillo {

namespace {
// The label is made without a parent and is moved onto the card by the constructor. Plain text
// keeps markup in the content from being interpreted, and the colour is set as the palette's
// WindowText.
QLabel* bannerLabel(const char* objectName, const QString& text, const Color& color) {
    auto* label = new ElidingLabel;
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setText(text);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, Colors::qcolor(color));
    label->setPalette(colors);
    return label;
}

// The extent of the text on one line in the label's font.
QSizeF naturalSize(const QLabel* label, const QString& text) {
    // The text is measured as one unwrapped line, and both sides are rounded up so a rectangle
    // made from them never cuts off the last pixel.
    const QFontMetricsF metrics(label->font());
    return {std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height())};
}
} // namespace

ChapterEndBannerView::ChapterEndBannerView(const QRect& frame, const LMRChapter& chapter,
                                           QWidget* parent)
    : ChapterEndBannerView(frame, ChapterEndBannerContent::forChapter(chapter), parent) {}

ChapterEndBannerView::ChapterEndBannerView(const QRect& frame, const LMRTutorial& tutorial,
                                           QWidget* parent)
    : ChapterEndBannerView(frame, ChapterEndBannerContent::forTutorial(tutorial), parent) {}

// The labels read m_content in this initializer list, which works only because m_content is
// declared before them in the class.
ChapterEndBannerView::ChapterEndBannerView(const QRect& frame, ChapterEndBannerContent content,
                                           QWidget* parent)
    : TappableCell(parent), m_content(std::move(content)),
      m_containerView(new RoundedCardView(Qt::white, UIConstants::bannerCornerRadius, this)),
      m_imageView(new QLabel),
      m_titleLabel(bannerLabel("bannerTitle", m_content.title, Color::title())),
      m_instructionLabel(
          bannerLabel("bannerInstruction", m_content.instruction, Color::subtitle())) {
    setGeometry(frame);
    // The shadow is put on the cell itself, not on the card inside it.
    LayerShadow::apply(this, LayerShadow::defaultOffset, shadowOpacity,
                       UIConstants::bannerShadowRadius);
    // The whole card takes the click.
    m_containerView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setObjectName(QStringLiteral("bannerImage"));
    m_imageView->setPixmap(QPixmap::fromImage(Image::named(m_content.imageName)));
    // After reparenting, the parts are placed in the card's coordinates; the card fills the cell,
    // so these match the cell's.
    for (QLabel* view : {m_imageView, m_titleLabel, m_instructionLabel})
        view->setParent(m_containerView);
    // Fonts must be set before the first layout because bannerFrames measures text in each label's
    // current font.
    applyDeviceLook();
    connect(this, &QAbstractButton::clicked, this, &ChapterEndBannerView::tapped);
}

void ChapterEndBannerView::applyDeviceLook() {
    m_titleLabel->setFont(Fonts::qfont(Font::title()));
    m_instructionLabel->setFont(Fonts::qfont(ChapterEndBannerContent::instructionFont()));
    // updateGeometry tells any layout holding the cell that sizeHint may now differ.
    updateGeometry();
    layoutViews();
}

ChapterEndLayout::BannerFrames ChapterEndBannerView::bannerFrames() const {
    // Without a picture (a null pixmap) the size is 0 x 0.
    return ChapterEndLayout::bannerFrames(
        width(), naturalSize(m_instructionLabel, m_content.instruction),
        m_imageView->pixmap().deviceIndependentSize(), naturalSize(m_titleLabel, m_content.title));
}

QSize ChapterEndBannerView::sizeHint() const {
    // Only the height is computed; the width stays the one the owner gave.
    return {width(), int(std::ceil(bannerFrames().height))};
}

void ChapterEndBannerView::resizeEvent(QResizeEvent* event) {
    TappableCell::resizeEvent(event);
    layoutViews();
}

void ChapterEndBannerView::layoutViews() {
    // The card is resized first so it always covers the whole cell, whatever the frames say.
    m_containerView->setGeometry(rect());
    const ChapterEndLayout::BannerFrames frames = bannerFrames();
    m_instructionLabel->setGeometry(frames.instruction.toRect());
    m_imageView->setGeometry(frames.image.toRect());
    m_titleLabel->setGeometry(frames.title.toRect());
}

FocusRing::Outline ChapterEndBannerView::focusRingOutline() const {
    return FocusRing::inside(this, UIConstants::bannerCornerRadius);
}

void ChapterEndBannerView::tapped() {
    // Without a delegate the click is dropped.
    if (ChapterEndBannerViewDelegate* delegate = m_delegate.get())
        delegate->bannerWasTapped();
}

} // namespace quillo
