#pragma once

#include "gui/player/ExerciseButton.h"

#include "core/style/StyledText.h"

#include <QPointer>
#include <QSizeF>

class QVariantAnimation;

namespace quillo {

// One option card of an inline selection: the option's text, wrapped and centred, on a white
// card with a shadow cast upwards. A click, Space or Return reports the card (clicked()); the
// arrow keys move the focus between the cards. A wiggle shakes it for a moment.
//
// Object names for tests: "selectionOption".
class SelectionViewCollectionViewCell : public ExerciseButton {
    Q_OBJECT
public:
    static constexpr double horizontalPadding = 18;
    static constexpr double verticalPadding = 12;
    static constexpr double wiggleAngle = 0.07; // radians
    static constexpr int wiggleMilliseconds = 115;
    static constexpr int wiggleRepeats = 5;

    explicit SelectionViewCollectionViewCell(const StyledText& text, QWidget* parent = nullptr);

    const StyledText& text() const { return m_text; }
    // The card of a text in a collection view of that width: the text wrapped within the
    // width less the card's padding and the room of the shadow on either side.
    static QSizeF sizeFor(const StyledText& text, double collectionWidth);

    // Rocks the card about its centre; a second wiggle restarts it.
    void wiggle();
    bool isWiggling() const { return !m_wiggle.isNull(); }

    // Around the card, within the room of the shadow.
    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF cardRect() const;

    StyledText m_text;
    double m_angle = 0;
    QPointer<QVariantAnimation> m_wiggle;
};

} // namespace quillo
