/*
 * Draws a tile background from shapes that OnboardingTileDrawing computes for the current rect and
 * ticked state. Two end circles and a band between them share one fill, and then the glyph polygon
 * is drawn in its own colour. The view ignores the mouse; changeChecked flips the state and
 * repaints.
 */
#include "gui/screens/LMROnboardingCollectionBackgroundView.h"

#include "gui/kit/Colors.h"

#include "core/app/OnboardingTileDrawing.h"

#include <QPainter>
#include <QPolygonF>

namespace quillo {

LMROnboardingCollectionBackgroundView::LMROnboardingCollectionBackgroundView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LMROnboardingCollectionBackgroundView::changeChecked() {
    m_checked = !m_checked;
    update();
}

void LMROnboardingCollectionBackgroundView::paintEvent(QPaintEvent*) {
    // The shapes are recomputed at every paint, so they follow any resize.
    const auto pieces = OnboardingTileDrawing::pieces(QRectF(rect()), m_checked);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::qcolor(pieces.fill));
    painter.drawEllipse(pieces.leftCircle);
    painter.drawEllipse(pieces.rightCircle);
    painter.drawRect(pieces.band);
    painter.setBrush(Colors::qcolor(pieces.glyphColor));
    painter.drawPolygon(QPolygonF(pieces.glyph));
}

} // namespace quillo
