/*
 * Builds the dimmed modal screen. loadView() places a Card, which paints a white rounded
 * rectangle, inside margins: centred, or held at the bottom by a stretch. paintEvent() covers the
 * controller with translucent black unless it is shown as a popover. A press outside the card, or
 * beside a popover, reaches dimmingTapped(). The static helpers make the labels and CardButtons
 * that subclasses put in the card.
 */
#include "gui/kit/LMRDimmingViewController.h"

#include "gui/kit/Colors.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/Fonts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <optional>

namespace quillo {

namespace {
class Card : public QWidget {
public:
    Card(bool outlined, QWidget* parent) : QWidget(parent), m_outlined(outlined) {}

    void setPreferredWidth(int width) {
        m_preferredWidth = width;
        // The maximum width keeps a wide window from stretching the card past its preferred width.
        setMaximumWidth(width);
        updateGeometry();
    }
    QSize sizeHint() const override {
        const QSize content = QWidget::sizeHint();
        // Until setPreferredWidth() is called, the plain widget hint applies unchanged.
        return m_preferredWidth ? QSize(*m_preferredWidth, content.height()) : content;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // An outline keeps a card that nothing dims around apart from what lies beneath it.
        const double outline = m_outlined ? LMRDimmingViewController::hairlineWidth : 0;
        // The pen is centred on the path, so insetting by half its width keeps the stroke inside
        // the widget: a 1 px outline gives a 0.5 px inset.
        const double inset = outline / 2;
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                            LMRDimmingViewController::cardCornerRadius,
                            LMRDimmingViewController::cardCornerRadius);
        painter.fillPath(card, Qt::white);
        if (m_outlined)
            painter.strokePath(card, QPen(Colors::qcolor(Color::mediumGray()), outline));
    }

private:
    bool m_outlined;
    std::optional<int> m_preferredWidth;
};

// A button that meets the card's edges: its ring lies inside, rounded so that it follows the
// card's corners where it meets them.
class CardButton : public QPushButton, public FocusRing::Shape {
public:
    using QPushButton::QPushButton;

    FocusRing::Outline focusRingOutline() const override {
        // The ring is inset by its own width, and its radius shrinks by the same amount so that
        // its curve stays concentric with the card's corner.
        const double inset = FocusRing::width;
        return {QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                LMRDimmingViewController::cardCornerRadius - inset};
    }
};
} // namespace

LMRDimmingViewController::LMRDimmingViewController(CardPlacement placement, QWidget* parent)
    : LMRViewController(parent), m_placement(placement) {
    setModalPresentationStyle(ModalPresentationStyle::custom);
    setModalTransitionStyle(ModalTransitionStyle::crossDissolve);
}

QLabel* LMRDimmingViewController::plainLabel(const QString& text, const Font& font,
                                             const Color& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Plain text, so any markup in the text is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(Fonts::qfont(font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Colors::qcolor(color));
    label->setPalette(palette);
    return label;
}

QPushButton* LMRDimmingViewController::textButton(const QString& title, const Font& font,
                                                  QWidget* parent) {
    auto* button = new CardButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::qfont(font));
    // The top border is the hairline and the title takes the application colour; outline: none
    // drops the style's own focus frame, leaving the FocusRing outline.
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-top: %1px solid %2; color: %3; "
                       "background: transparent; padding: %4px; outline: none; }"
                       "QPushButton:pressed { background: %5; }")
            .arg(hairlineWidth)
            .arg(Colors::qcolor(Color::border()).name(), Colors::qcolor(Color::appColor()).name())
            .arg(buttonPadding)
            .arg(Colors::qcolor(Color::veryLightGray()).name()));
    return button;
}

void LMRDimmingViewController::loadView() {
    auto* outer = new QVBoxLayout(this);
    // A popover is the card alone.
    const int margin = isPopover() ? 0 : edgeMargin;
    outer->setContentsMargins(margin, margin, margin, margin);
    m_card = new Card(isPopover(), this);
    // AlignCenter keeps the card at its hint size; at the bottom, the stretch above it takes the
    // spare height and the card spans the width inside the margins.
    if (m_placement == CardPlacement::centred) {
        outer->addWidget(m_card, 0, Qt::AlignCenter);
    } else {
        outer->addStretch(1);
        outer->addWidget(m_card);
    }
}

void LMRDimmingViewController::setCardWidth(int width) {
    // The layout gives a centred card its preferred width or, in a narrower window, the room
    // inside the margins.
    static_cast<Card*>(m_card)->setPreferredWidth(width);
}

bool LMRDimmingViewController::isPopover() const {
    return modalPresentationStyle() == ModalPresentationStyle::popover;
}

void LMRDimmingViewController::paintEvent(QPaintEvent*) {
    if (isPopover())
        return;
    QColor dim = Qt::black;
    // A dimAlpha of 0.4 lets the screen beneath show through.
    dim.setAlphaF(float(dimAlpha));
    QPainter(this).fillRect(rect(), dim);
}

void LMRDimmingViewController::mousePressEvent(QMouseEvent* event) {
    // Accepted even when the press lands on the card, so that no press passes through to the
    // parent widgets.
    event->accept();
    // The card is a direct child, so its geometry and the press position share the same
    // coordinates; before loadView() there is no card and nothing happens.
    if (m_card && !m_card->geometry().contains(event->position().toPoint()))
        dimmingTapped();
}

void LMRDimmingViewController::pressedOutsidePopover() {
    dimmingTapped();
}

void LMRDimmingViewController::dimmingTapped() {}

} // namespace quillo
