/*
 * Paints a capsule cell whose fill and title colour follow its selected flag, with a centred title
 * label that wraps and keeps a fixed margin from the edges. The cell's size comes only from
 * setCapsuleSize, which sizeHint reports back, so the owning page must set it before layout.
 * setSelected recolours the label and repaints the capsule, and the focus ring follows the same
 * rounded outline.
 */
#include "gui/screens/CourseSelectionCollectionViewCell.h"

#include "gui/browse/CourseLabels.h"
#include "gui/kit/Colors.h"
#include "gui/screens/OnboardingLabels.h"

#include "core/app/OnboardingQuestionLayout.h"

#include <QLabel>
#include <QPainter>

namespace quillo {

namespace {
// The default margins of a cell's content view, which hold the title.
constexpr int titleMargin = 8;
} // namespace

CourseSelectionCollectionViewCell::CourseSelectionCollectionViewCell(QWidget* parent)
    : TappableCell(parent), m_titleLabel(CourseLabels::plainLabel(
                                QStringLiteral("capsuleTitle"),
                                Font::mediumWithSize(OnboardingQuestionLayout::capsuleFontSize),
                                Color::mediumGray(), this)) {
    setObjectName(QStringLiteral("CourseSelectionCollectionViewCell"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    // With word wrap a long title breaks onto several lines inside the capsule instead of being
    // clipped.
    m_titleLabel->setWordWrap(true);
}

void CourseSelectionCollectionViewCell::setSelected(bool selected) {
    m_selected = selected;
    // The title is white on the purple fill when selected and medium grey on the light border
    // colour otherwise; capsuleColor picks the fill from the same flag.
    OnboardingLabels::setTextColor(m_titleLabel, selected ? QColor(Qt::white)
                                                          : Colors::qcolor(Color::mediumGray()));
    update();
}

QColor CourseSelectionCollectionViewCell::capsuleColor() const {
    return Colors::qcolor(m_selected ? Color::tavoPurple() : Color::lightBorder());
}

void CourseSelectionCollectionViewCell::setCapsuleSize(QSizeF size) {
    // An unchanged size returns early, so repeated layout passes do not call updateGeometry again.
    if (size == m_capsuleSize)
        return;
    m_capsuleSize = size;
    // updateGeometry makes any layout that holds the cell ask for sizeHint again.
    updateGeometry();
}

QSize CourseSelectionCollectionViewCell::sizeHint() const {
    // Until setCapsuleSize is called the stored size is a default QSizeF, so the hint is invalid.
    return m_capsuleSize.toSize();
}

void CourseSelectionCollectionViewCell::resizeEvent(QResizeEvent* event) {
    TappableCell::resizeEvent(event);
    // The title keeps 8 points from each edge: a 120 by 40 cell gives the label 104 by 24.
    m_titleLabel->setGeometry(
        rect().marginsRemoved(QMargins(titleMargin, titleMargin, titleMargin, titleMargin)));
}

void CourseSelectionCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A radius of half the height rounds both ends fully, which makes the capsule.
    const double radius = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(capsuleColor());
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

FocusRing::Outline CourseSelectionCollectionViewCell::focusRingOutline() const {
    // The focus ring uses the same half-height radius so that it hugs the capsule.
    return FocusRing::inside(this, height() / 2.0);
}

} // namespace quillo
