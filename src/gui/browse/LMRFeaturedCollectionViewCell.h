#pragma once

#include "gui/kit/TappableCell.h"

#include "core/content/FeaturedBanner.h"

#include <QFont>
#include <QImage>

#include <memory>
#include <optional>

class QPainter;

namespace quillo {

class LMRTutorial;

// A banner card of the featured carousel: the course's banner picture for the device class,
// filling the card with its aspect kept and cut at the card's rounded corners, with the course
// title and the banner's subtitle drawn over it in the application's rounded faces, left of the
// course icon (see FeaturedBanner). A click, Space or Return on the card reports clicked().
class LMRFeaturedCollectionViewCell : public TappableCell {
    Q_OBJECT
public:
    explicit LMRFeaturedCollectionViewCell(QWidget* parent = nullptr);

    const std::shared_ptr<LMRTutorial>& tutorial() const { return m_tutorial; }
    // Loads the course's banner; a missing banner leaves the card empty.
    void setTutorial(const std::shared_ptr<LMRTutorial>& tutorial);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    // The banner as loaded, at its own size; null when there is none.
    const QImage& image() const { return m_image; }

    // The words as drawn: their fonts, their places on the card (cut short with an ellipsis when
    // even the smallest size does not fit) and where the icon is. Empty without a banner.
    QFont titleFont() const;
    QFont subtitleFont() const;
    QString titleText() const;
    QString subtitleText() const;
    QRectF titleRect() const;
    QRectF subtitleRect() const;
    QRectF iconRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBanner();
    void paintBanner(QPainter& painter);

    std::shared_ptr<LMRTutorial> m_tutorial;
    QString m_imageName;
    QImage m_image;
    std::optional<FeaturedBanner::Art> m_art;
    FeaturedBanner::Layout m_layout;
    // The banner drawn at the size that covers the card.
    QImage m_covering;
    QSizeF m_coveringSize;
    double m_cornerRadius = 0;
};

} // namespace quillo
