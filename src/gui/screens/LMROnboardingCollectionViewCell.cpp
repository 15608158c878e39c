#include "gui/screens/LMROnboardingCollectionViewCell.h"

#include "gui/browse/CourseLabels.h"
#include "gui/kit/Colors.h"
#include "gui/screens/LMROnboardingCollectionBackgroundView.h"
#include "gui/screens/OnboardingLabels.h"

#include "core/app/OnboardingTileDrawing.h"

#include <QLabel>

namespace quillo {

namespace {
// The title sits right of the glyph and clear of the capsule's right end.
constexpr QMargins titleInsets{40, 0, 20, 0};
} // namespace

LMROnboardingCollectionViewCell::LMROnboardingCollectionViewCell(QWidget* parent)
    : TappableCell(parent),
      m_backgroundViewForCell(new LMROnboardingCollectionBackgroundView(this)),
      m_label(CourseLabels::plainLabel(QStringLiteral("tileLabel"),
                                       Font::mediumWithSize(titleFontSize),
                                       OnboardingTileDrawing::titleColor(false), this)) {
    setObjectName(QStringLiteral("LMROnboardingCollectionViewCell"));
    m_backgroundViewForCell->setObjectName(QStringLiteral("tileBackground"));
    m_label->setAlignment(Qt::AlignCenter);
}

bool LMROnboardingCollectionViewCell::checked() const {
    return m_backgroundViewForCell->checked();
}

void LMROnboardingCollectionViewCell::changeChecked() {
    m_backgroundViewForCell->changeChecked();
    OnboardingLabels::setTextColor(m_label,
                                   Colors::qcolor(OnboardingTileDrawing::titleColor(checked())));
}

QSize LMROnboardingCollectionViewCell::sizeHint() const {
    // Measured in the font the title is drawn in: the desktop's default label font is far
    // smaller than a phone's, and a tile sized for it would cut its own title.
    const QFontMetricsF metrics(m_label->font());
    return OnboardingTileDrawing::tileSize(metrics.horizontalAdvance(m_label->text())).toSize();
}

void LMROnboardingCollectionViewCell::resizeEvent(QResizeEvent* event) {
    TappableCell::resizeEvent(event);
    m_backgroundViewForCell->setGeometry(rect());
    m_label->setGeometry(rect().marginsRemoved(titleInsets));
}

FocusRing::Outline LMROnboardingCollectionViewCell::focusRingOutline() const {
    return FocusRing::inside(this, height() / 2.0);
}

} // namespace quillo
