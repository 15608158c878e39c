/*
 * Covers a view with a dimmed, input-swallowing layer while a request runs. showInView() reparents
 * the overlay onto the view, fills it, and lays the label out under the arc inside the centred
 * card. It then raises the overlay, takes the focus and starts the TurningArc, whose ticks repaint
 * only the card. A filter on the parent repeats showInView() on each resize while m_showing holds.
 * dismiss() hands the focus back through m_focusBefore, stops the arc and hides.
 */
#include "gui/kit/ProgressOverlay.h"

#include "gui/kit/Fonts.h"
#include "gui/kit/TurningArc.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace quillo {

ProgressOverlay::ProgressOverlay(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)),
      m_turn(new TurningArc(
          turnMilliseconds, [this] { update(cardRect()); }, this)) {
    setObjectName(QStringLiteral("progressOverlay"));
    // It takes the keys while shown, but is no stop for Tab.
    setFocusPolicy(Qt::ClickFocus);
    hide();
    m_label->setObjectName(QStringLiteral("progressOverlayText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(Fonts::qfont(Font::mediumWithSize(textFontSize)));
    QPalette colors = m_label->palette();
    colors.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(colors);
}

void ProgressOverlay::setText(const QString& text) {
    m_label->setText(text);
}

void ProgressOverlay::showInView(QWidget* view) {
    // On moving to another view, the filter comes off the previous parent so its resizes stop
    // reaching this overlay.
    if (parentWidget() != view) {
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        setParent(view);
    }
    // Follows the view's size while shown.
    view->installEventFilter(this);
    setGeometry(view->rect());
    const QRect card = cardRect();
    // In a 400x300 view the card spans 140..259 by 90..209. The arc spans 114..149, so textTop is
    // 161 and the label is 100 wide by 38 high.
    const int textTop = arcRect().bottom() + textSpacing;
    m_label->setGeometry(card.left() + cardPadding, textTop, card.width() - 2 * cardPadding,
                         card.bottom() - cardPadding - textTop);
    raise();
    show();
    // Only the first show remembers the focus; a re-show after a resize would otherwise remember
    // the overlay itself.
    if (!m_showing)
        m_focusBefore.remember(window());
    setFocus();
    m_showing = true;
    m_turn->start();
}

void ProgressOverlay::dismiss() {
    // Before it goes, so that the focus does not move on to whatever comes next meanwhile.
    if (std::exchange(m_showing, false) && hasFocus())
        m_focusBefore.giveBack();
    m_turn->stop();
    hide();
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event) {
    // After dismiss() the filter stays installed, and the m_showing check keeps hidden resizes
    // from showing it again. Events still pass through to the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_showing)
        showInView(parentWidget());
    return QWidget::eventFilter(watched, event);
}

QRect ProgressOverlay::cardRect() const {
    QRect card(0, 0, cardSide, cardSide);
    card.moveCenter(rect().center());
    return card;
}

QRect ProgressOverlay::arcRect() const {
    const QRect card = cardRect();
    return {card.center().x() - arcSide / 2, card.top() + arcTop, arcSide, arcSide};
}

void ProgressOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The whole view is dimmed first, and the darker card is drawn over it.
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, float(dimmingAlpha)));
    const QRect card = cardRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, float(cardAlpha)));
    painter.drawRoundedRect(card, cardCornerRadius, cardCornerRadius);

    m_turn->draw(painter, arcRect(), QPen(Qt::white, arcWidth, Qt::SolidLine, Qt::RoundCap),
                 arcSpanDegrees);
}

// Accepted so that the click goes no further than the overlay.
void ProgressOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressOverlay::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

} // namespace quillo
