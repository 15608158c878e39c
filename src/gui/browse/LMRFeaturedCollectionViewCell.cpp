/*
 * Draws one card of the featured carousel. setTutorial resolves the banner name from the course
 * id, loads the bitmap, and reads the SVG source that drives the text layout. layoutBanner then
 * runs again on every resize once the card has a size. paintEvent aspect-fills the banner and
 * clips it to rounded corners. Only when the SVG art was read does it also draw the title and
 * subtitle over the banner. The text accessors expose exactly what is drawn and return empty
 * values without art.
 */
#include "gui/browse/LMRFeaturedCollectionViewCell.h"

#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"

#include "core/content/FeaturedCarousel.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Bundle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace quillo {

namespace {
constexpr double subtitleOpacity = 0.85;

QFont titleFontOfSize(double size) {
    return Fonts::qfont(Font::boldWithSize(size));
}

QFont subtitleFontOfSize(double size) {
    return Fonts::qfont(Font::mediumWithSize(size));
}

// Turns a font factory into the measuring function FeaturedBanner uses to try sizes: it gives the
// width of the text at a given point size.
FeaturedBanner::TextWidth widthIn(QFont (*fontOfSize)(double)) {
    return [fontOfSize](const QString& text, double size) {
        return QFontMetricsF(fontOfSize(size)).horizontalAdvance(text);
    };
}

QString fitted(const QString& text, const QFont& font, const QRectF& rect) {
    // Cut only to the rect's width, with a trailing ellipsis; the height is not checked.
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
}
} // namespace

LMRFeaturedCollectionViewCell::LMRFeaturedCollectionViewCell(QWidget* parent)
    : TappableCell(parent) {
    setObjectName(QStringLiteral("LMRFeaturedCollectionViewCell"));
}

void LMRFeaturedCollectionViewCell::setTutorial(const std::shared_ptr<LMRTutorial>& tutorial) {
    m_tutorial = tutorial;
    // A course without an id is looked up as id 0.
    m_imageName = tutorial ? FeaturedCarousel::bannerImageName(tutorial->tutorialId().value_or(0))
                           : QString();
    m_image = m_imageName.isEmpty() ? QImage() : Image::named(m_imageName);
    // An empty name skips both the bitmap and the SVG lookup. Without SVG there is no art, so no
    // text is laid out or drawn.
    const auto svg = m_imageName.isEmpty()
                         ? std::nullopt
                         : Bundle::dataForResource(m_imageName, QStringLiteral("svg"),
                                                   QStringLiteral("resources/images"));
    m_art = svg ? FeaturedBanner::read(*svg) : std::nullopt;
    // Drops the cached covering bitmap, so the next paint draws the new banner.
    m_covering = QImage();
    layoutBanner();
    update();
}

void LMRFeaturedCollectionViewCell::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    update();
}

QFont LMRFeaturedCollectionViewCell::titleFont() const {
    return titleFontOfSize(m_layout.title.fontSize);
}

QFont LMRFeaturedCollectionViewCell::subtitleFont() const {
    return subtitleFontOfSize(m_layout.subtitle.fontSize);
}

QString LMRFeaturedCollectionViewCell::titleText() const {
    // The title needs both the art and a course; the subtitle comes from the art alone.
    return m_art && m_tutorial ? fitted(m_tutorial->title(), titleFont(), titleRect()) : QString();
}

QString LMRFeaturedCollectionViewCell::subtitleText() const {
    return m_art ? fitted(m_art->subtitle, subtitleFont(), subtitleRect()) : QString();
}

QRectF LMRFeaturedCollectionViewCell::titleRect() const {
    return m_art ? m_layout.title.rect : QRectF();
}

QRectF LMRFeaturedCollectionViewCell::subtitleRect() const {
    return m_art ? m_layout.subtitle.rect : QRectF();
}

QRectF LMRFeaturedCollectionViewCell::iconRect() const {
    return m_art ? m_layout.iconRect : QRectF();
}

void LMRFeaturedCollectionViewCell::layoutBanner() {
    // Skipped until the card has an area, and resizeEvent calls it again once it does. A skipped
    // layout leaves the previous one in place.
    if (!m_art || !m_tutorial || width() <= 0 || height() <= 0)
        return;
    m_layout = FeaturedBanner::layout(size(), *m_art, m_tutorial->title(), widthIn(titleFontOfSize),
                                      m_art->subtitle, widthIn(subtitleFontOfSize));
}

void LMRFeaturedCollectionViewCell::resizeEvent(QResizeEvent* event) {
    TappableCell::resizeEvent(event);
    layoutBanner();
}

void LMRFeaturedCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a loaded bitmap nothing is drawn, not even the text.
    if (!m_image.isNull() && width() > 0 && height() > 0)
        paintBanner(painter);
}

void LMRFeaturedCollectionViewCell::paintBanner(QPainter& painter) {
    // Aspect fill: the banner covers the card and is cut where it overflows. It is drawn anew at
    // the covering size whenever the card's size changes, so a vector banner stays sharp.
    const QRectF picture = FeaturedBanner::pictureRect(size(), m_image.deviceIndependentSize());
    const QSizeF covering = picture.size();
    // Redrawn only when the covering size changes, for example when the card grows from 300 to 320
    // wide. An equal size reuses the cached image.
    if (m_covering.isNull() || m_coveringSize != covering) {
        m_covering = Image::named(m_imageName, covering);
        m_coveringSize = covering;
    }

    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.setClipPath(clip);
    painter.drawImage(picture, m_covering);
    if (m_art) {
        painter.setPen(Qt::white);
        painter.setFont(titleFont());
        painter.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter, titleText());
        // The opacity affects only the subtitle, which is drawn last; restore() resets it.
        painter.setOpacity(subtitleOpacity);
        painter.setFont(subtitleFont());
        painter.drawText(subtitleRect(), Qt::AlignLeft | Qt::AlignVCenter, subtitleText());
    }
    painter.restore();
}

} // namespace quillo
