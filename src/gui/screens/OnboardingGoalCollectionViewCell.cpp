/*
 * Builds a goal tile from a picture label and a wrapped title label, and lets OnboardingTileSquare
 * place both and return the square that paintEvent draws and the focus ring traces. A change that
 * can move the title (setTitle, a resize) lays the content out again, so m_square stays in step
 * with the text; the colour setters store their colour and repaint.
 */
#include "gui/screens/OnboardingGoalCollectionViewCell.h"

#include "gui/screens/OnboardingLabels.h"
#include "gui/screens/OnboardingTileSquare.h"

#include "core/app/OnboardingQuestionLayout.h"

#include <QLabel>
#include <QPainter>

namespace quillo {

namespace {
using Layout = OnboardingQuestionLayout;
} // namespace

OnboardingGoalCollectionViewCell::OnboardingGoalCollectionViewCell(QWidget* parent)
    : TappableCell(parent), m_imageView(new QLabel(this)),
      m_titleLabel(OnboardingLabels::tileTitleLabel(QStringLiteral("goalTitle"),
                                                    Layout::goalTitleFontSize(), this)) {
    setObjectName(QStringLiteral("OnboardingGoalCollectionViewCell"));
    m_imageView->setObjectName(QStringLiteral("goalImage"));
    m_imageView->setAlignment(Qt::AlignCenter);
    // The picture only decorates: mouse events pass through it to the cell beneath, so a click on
    // the image still reaches TappableCell.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OnboardingGoalCollectionViewCell::setTitle(const QString& title) {
    m_titleLabel->setText(title);
    layoutContent();
}

void OnboardingGoalCollectionViewCell::setBorderColor(const QColor& color) {
    m_borderColor = color;
    // m_borderColor records the request as given, even an invalid one; only a valid colour reaches
    // the square and the title, so clearing it leaves the last drawn colours in place.
    if (!color.isValid())
        return;
    m_squareBorderColor = color;
    OnboardingLabels::setTextColor(m_titleLabel, color);
    update();
}

void OnboardingGoalCollectionViewCell::setSquareBackgroundColor(const QColor& color) {
    m_squareBackgroundColor = color;
    update();
}

void OnboardingGoalCollectionViewCell::setImage(const QImage& image) {
    m_imageView->setPixmap(QPixmap::fromImage(image));
}

QSize OnboardingGoalCollectionViewCell::sizeHint() const {
    return Layout::goalCellSize.toSize();
}

void OnboardingGoalCollectionViewCell::resizeEvent(QResizeEvent* event) {
    TappableCell::resizeEvent(event);
    layoutContent();
}

// Given the design width and the current width, the returned rect is what both paintEvent and
// focusRingOutline use, so it has to be recomputed whenever the title or the size changes.
void OnboardingGoalCollectionViewCell::layoutContent() {
    m_square = OnboardingTileSquare::layout(m_imageView, m_titleLabel, Layout::goalCellSize.width(),
                                            width());
}

void OnboardingGoalCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnboardingTileSquare::paint(painter, m_square, m_squareBackgroundColor, m_squareBorderColor);
}

// The ring follows the drawn square with the tiles' corner radius, not the cell's whole rectangle.
FocusRing::Outline OnboardingGoalCollectionViewCell::focusRingOutline() const {
    return {m_square, Layout::tileCornerRadius};
}

} // namespace quillo
