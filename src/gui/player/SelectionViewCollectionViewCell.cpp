/*
 * Sizes and draws one option card. sizeFor and paintEvent share one geometry: the card is the
 * widget inset by the shadow's room on the left and right, and the text wraps, centred, inside the
 * card less its horizontal padding. wiggle runs a looping angle animation whose current value
 * paintEvent applies as a rotation about the card's centre.
 */
#include "gui/player/SelectionViewCollectionViewCell.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/String.h"
#include "gui/player/FontMetricsTextMeasurer.h"
#include "gui/player/LayerShadow.h"

#include "core/constants/UIConstants.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QVariantAnimation>

#include <numbers>

namespace quillo {

namespace {
constexpr double kShadowOpacity = 0.15;

double textWidthIn(double collectionWidth) {
    // With a collection 300 wide the text may take 300 − 2 × shadowSpace − 36.
    return collectionWidth - 2 * LessonConstants::Output::shadowSpace -
           2 * SelectionViewCollectionViewCell::horizontalPadding;
}

// A new document on each call: runs without their own font or colour take the measurer's defaults,
// centred and wrapped at the width.
std::unique_ptr<QTextDocument> document(const StyledText& text, double width) {
    auto document = String::textDocument(text, FontMetricsTextMeasurer::runFont({}),
                                         FontMetricsTextMeasurer::runColor({}));
    document->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    document->setTextWidth(width);
    return document;
}
} // namespace

SelectionViewCollectionViewCell::SelectionViewCollectionViewCell(const StyledText& text,
                                                                 QWidget* parent)
    : ExerciseButton(parent), m_text(text) {
    setObjectName(QStringLiteral("selectionOption"));
    setAccessibleName(text.string());
    LayerShadow::apply(this, UIConstants::upwardShadowOffset, kShadowOpacity);
}

QSizeF SelectionViewCollectionViewCell::sizeFor(const StyledText& text, double collectionWidth) {
    const QSizeF textSize = String::sizeThatFitsWithWidth(text, textWidthIn(collectionWidth),
                                                          FontMetricsTextMeasurer::runFont({}));
    // The shadow's room is added only to the width, because cardRect insets the card only on the
    // left and right.
    return {textSize.width() + 2 * horizontalPadding + 2 * LessonConstants::Output::shadowSpace,
            textSize.height() + 2 * verticalPadding};
}

void SelectionViewCollectionViewCell::wiggle() {
    // The earlier animation is deleted, so a second wiggle starts over from the first key value.
    delete m_wiggle;
    auto* animation = new QVariantAnimation(this);
    // One loop of 2 × 115 = 230 nominal milliseconds swings +0.07, −0.07, +0.07 radians; five
    // loops make 1150.
    animation->setDuration(AnimationDurations::fromMilliseconds(2 * wiggleMilliseconds));
    animation->setKeyValueAt(0, wiggleAngle);
    animation->setKeyValueAt(0.5, -wiggleAngle);
    animation->setKeyValueAt(1, wiggleAngle);
    animation->setLoopCount(wiggleRepeats);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        // The card comes to rest upright.
        m_angle = 0;
        update();
    });
    m_wiggle = animation;
    // The animation deletes itself when it stops, which empties the QPointer and turns isWiggling
    // false.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QRectF SelectionViewCollectionViewCell::cardRect() const {
    return QRectF(rect()).adjusted(LessonConstants::Output::shadowSpace, 0,
                                   -LessonConstants::Output::shadowSpace, 0);
}

FocusRing::Outline SelectionViewCollectionViewCell::focusRingOutline() const {
    return {cardRect(), 0};
}

void SelectionViewCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    painter.translate(card.center());
    // Radians to degrees: 0.07 rad is about 4°.
    painter.rotate(m_angle * 180 / std::numbers::pi);
    painter.translate(-card.center());
    painter.fillRect(card, Qt::white);
    painter.translate(card.left() + horizontalPadding, card.top() + verticalPadding);
    // When the widget has the size sizeFor gave, this width is the measured text width, so the
    // lines break where they were measured.
    document(m_text, card.width() - 2 * horizontalPadding)->drawContents(&painter);
}

} // namespace quillo
