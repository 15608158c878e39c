/*
 * Lays out a badge cell by hand: a square picture centred at the top below the margin, then the
 * title in the width left between the margins, its font shrunk by CourseLabels::shrinkToFit to fit
 * two lines. setBadge takes the picture, title, colour and accessible name from BadgeCellLook and
 * lays the cell out again. prepareForReuse only clears the picture, the title and the badge.
 */
#include "gui/achievements/BadgeCollectionViewCell.h"

#include "gui/browse/CourseLabels.h"
#include "gui/kit/Colors.h"

#include "core/achievements/AchievementCells.h"
#include "core/achievements/Badge.h"
#include "core/constants/UIConstants.h"

#include <QLabel>

namespace quillo {

BadgeCollectionViewCell::BadgeCollectionViewCell(QWidget* parent)
    : TappableCell(parent), m_imageView(new QLabel(this)),
      m_titleLabel(CourseLabels::plainLabel(QStringLiteral("badgeCellTitle"),
                                            UIConstants::badgeTitleFont(), Color::title(), this)) {
    // The grid gives the size, whatever the hint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_imageView->setObjectName(QStringLiteral("badgeCellImage"));
    // Mouse events go through the picture to the cell beneath it.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_titleLabel->setWordWrap(true);
}

void BadgeCollectionViewCell::setBadge(const std::shared_ptr<Badge>& badge) {
    // A null badge returns at once, leaving whatever the cell showed.
    if (!badge)
        return;
    m_badge = badge;
    const BadgeCellLook look = BadgeCellLook::of(*badge);
    const double side = UIConstants::badgeImageSide();
    // A look without an image name clears the picture rather than keeping the last badge's.
    if (look.imageName)
        CourseLabels::setImage(m_imageView, *look.imageName, {side, side});
    else
        m_imageView->clear();
    m_titleLabel->setText(look.title);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, Colors::qcolor(look.titleColor));
    m_titleLabel->setPalette(palette);
    setAccessibleName(look.title);
    layoutViews();
}

void BadgeCollectionViewCell::prepareForReuse() {
    m_badge.reset();
    m_imageView->clear();
    m_titleLabel->clear();
}

void BadgeCollectionViewCell::resizeEvent(QResizeEvent*) {
    layoutViews();
}

void BadgeCollectionViewCell::layoutViews() {
    const int side = int(UIConstants::badgeImageSide());
    // The picture keeps its side in a cell narrower than itself, centred and cut at both sides.
    m_imageView->setGeometry((width() - side) / 2, margin, side, side);
    // The title starts the title spacing below the picture.
    const int titleTop = margin + side + int(UIConstants::badgeTitleSpacing);
    // A cell narrower than two margins gets a width of 0 rather than a negative one; a 100-wide
    // cell gives 84.
    const int titleWidth = std::max(width() - 2 * margin, 0);
    CourseLabels::shrinkToFit(m_titleLabel, UIConstants::badgeTitleFont(), titleWidth,
                              minimumTitlePixelSize, titleLines);
    // The title takes the rest of the height down to the bottom margin, never less than 0.
    m_titleLabel->setGeometry(margin, titleTop, titleWidth,
                              std::max(height() - margin - titleTop, 0));
}

FocusRing::Outline BadgeCollectionViewCell::focusRingOutline() const {
    return FocusRing::inside(this, focusRingRadius);
}

} // namespace quillo
