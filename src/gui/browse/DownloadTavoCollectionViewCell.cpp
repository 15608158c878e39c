/*
 * Paints a course tile and keeps its two child labels in place. Each title change and each resize
 * reruns layoutContent. It first shrinks the title's font to the tile's inner width, then uses
 * that font's height to set the title at the bottom and centre the picture in the room above.
 * paintEvent draws the rounded box, and the focus ring follows the same corner radius inside the
 * bounds.
 */
#include "gui/browse/DownloadTavoCollectionViewCell.h"

#include "gui/browse/CourseLabels.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"

#include <QLabel>
#include <QPainter>

namespace quillo {

namespace {
// The smallest size the title shrinks to before it ends in an ellipsis: smaller would not be
// legible in a tile this narrow.
constexpr int minimumTitleFontSize = 9;
} // namespace

DownloadTavoCollectionViewCell::DownloadTavoCollectionViewCell(QWidget* parent)
    : TappableCell(parent), m_imageView(new QLabel(this)),
      m_titleLabel(CourseLabels::plainLabel(QStringLiteral("tileTitle"),
                                            Font::boldWithSize(titleFontSize), Color::mediumGray(),
                                            this)) {
    setObjectName(QStringLiteral("DownloadTavoCollectionViewCell"));
    m_imageView->setObjectName(QStringLiteral("tilePicture"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // The picture lets clicks through to the cell, as the title already does through plainLabel.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DownloadTavoCollectionViewCell::setTitle(const QString& title) {
    m_titleLabel->setText(title);
    layoutContent();
}

void DownloadTavoCollectionViewCell::setPicture(const QString& imageName) {
    CourseLabels::setImage(m_imageView, imageName, QSizeF(pictureSize, pictureSize));
}

// Text and pixmap are cleared, but the shrunk font stays until the next setTitle lays the tile out
// again.
void DownloadTavoCollectionViewCell::prepareForReuse() {
    m_titleLabel->clear();
    m_imageView->clear();
}

void DownloadTavoCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline lies inside the bounds, as a layer border does.
    const double inset = borderWidth / 2;
    painter.setPen(QPen(Colors::qcolor(Color::border()), borderWidth));
    painter.setBrush(Colors::qcolor(Color::background()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius,
                            cornerRadius);
}

FocusRing::Outline DownloadTavoCollectionViewCell::focusRingOutline() const {
    return FocusRing::inside(this, cornerRadius);
}

void DownloadTavoCollectionViewCell::resizeEvent(QResizeEvent* event) {
    TappableCell::resizeEvent(event);
    layoutContent();
}

void DownloadTavoCollectionViewCell::layoutContent() {
    // Clamped so that a tile narrower than both margins gives an empty title instead of a negative
    // width.
    const int titleWidth = std::max(width() - 2 * titleMargin, 0);
    CourseLabels::shrinkToFit(m_titleLabel, Font::boldWithSize(titleFontSize), titleWidth,
                              minimumTitleFontSize);
    const int titleHeight = m_titleLabel->fontMetrics().height();
    // Example: in a tile 80 high with a font height of 15, titleTop is 80 - 8 - 15 = 57.
    const int titleTop = height() - titleMargin - titleHeight;
    m_titleLabel->setGeometry(titleMargin, titleTop, titleWidth, titleHeight);
    // The picture is centred in the space above the title.
    m_imageView->setGeometry((width() - pictureSize) / 2, (titleTop - pictureSize) / 2, pictureSize,
                             pictureSize);
}

} // namespace quillo
