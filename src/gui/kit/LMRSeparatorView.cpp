/*
 * Draws a one-point rule in the tint colour across the widget, broken around an optional centred
 * styled text, and hands presses to a weakly held delegate when both an address and a delegate are
 * set. The text lives in m_text. A StyledTextLabel child is made when text first arrives and
 * deleted when the text is cleared, and placeLabel() centres it after each text change and resize.
 * The gap in the rule comes from the plain string measured in textAttributes()'s font and is
 * passed to SeparatorGeometry::ruleSegments. opener() gates mouse presses, keyboard presses and
 * the Tab focus policy alike.
 */
#include "gui/kit/LMRSeparatorView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/StyledTextLabel.h"

#include "gui/kit/SeparatorGeometry.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quillo {

LMRSeparatorView::LMRSeparatorView(QWidget* parent)
    : QWidget(parent), m_tintColor(Colors::qcolor(Color::appColor())) {
    // The fixed vertical policy makes layouts use the sizeHint() height, which is the text's
    // height, or 0 without text.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LMRSeparatorView::setTintColor(const QColor& color) {
    m_tintColor = color;
    update();
}

QString LMRSeparatorView::string() const {
    return m_text ? m_text->string() : QString();
}

void LMRSeparatorView::setString(const QString& text) {
    setSeparatorAttributedString(StyledText(text, textAttributes()));
}

void LMRSeparatorView::setSeparatorAttributedString(const std::optional<StyledText>& text) {
    m_text = text;
    if (!text) {
        // Deleting through the QPointer nulls it, so later `!m_label` checks see no label. With no
        // label this deletes null and does nothing.
        delete m_label.data();
    } else {
        if (!m_label) {
            m_label = new StyledTextLabel(this);
            m_label->setObjectName(QStringLiteral("separatorLabel"));
            m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_label->show();
        }
        m_label->setStyledText(*text);
        // The label's size hint changes with its text, so it is centred again.
        placeLabel();
    }
    // The hinted height depends on whether there is text, so layouts must ask again.
    updateGeometry();
    update();
}

StyledTextLabel* LMRSeparatorView::separatorLabel() const {
    return m_label;
}

TextAttributes LMRSeparatorView::textAttributes() const {
    return {Font::mediumWithSize(fontSize), Colors::color(m_tintColor)};
}

QSizeF LMRSeparatorView::separatorTextSize() const {
    const QFontMetricsF metrics(Fonts::qfont(*textAttributes().font));
    return {metrics.horizontalAdvance(string()), metrics.height()};
}

QSize LMRSeparatorView::sizeHint() const {
    // Returning the current width leaves the width to the layout. Example: a font 13.2 high gives
    // a hint 14 high.
    return {width(), int(std::ceil(m_text ? separatorTextSize().height() : 0))};
}

void LMRSeparatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor rule = m_tintColor;
    // Scales the tint's own alpha. An opaque tint gives 0.5, and a tint already at 0.6 gives 0.3.
    rule.setAlphaF(float(ruleAlpha) * rule.alphaF());
    painter.setPen(QPen(rule, 1));
    const std::optional<double> textWidth =
        m_text ? std::optional(separatorTextSize().width()) : std::nullopt;
    for (const QLineF& segment : SeparatorGeometry::ruleSegments(rect(), textWidth))
        painter.drawLine(segment);
}

void LMRSeparatorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLabel();
}

void LMRSeparatorView::setUrl(const QUrl& url) {
    m_url = url;
    // opener() depends on both the address and the delegate, so each setter recomputes whether Tab
    // stops here.
    setFocusPolicy(opener() ? Qt::TabFocus : Qt::NoFocus);
}

void LMRSeparatorView::setDelegate(LMRSeparatorViewDelegate* delegate) {
    m_delegate.set(delegate);
    setFocusPolicy(opener() ? Qt::TabFocus : Qt::NoFocus);
}

LMRSeparatorViewDelegate* LMRSeparatorView::opener() const {
    return m_url.isValid() ? m_delegate.get() : nullptr;
}

void LMRSeparatorView::mousePressEvent(QMouseEvent* event) {
    // Other buttons, or a press with no opener, go to QWidget so the event can reach the parent.
    if (event->button() != Qt::LeftButton || !opener()) {
        QWidget::mousePressEvent(event);
        return;
    }
    press();
}

void LMRSeparatorView::press() {
    if (LMRSeparatorViewDelegate* delegate = opener())
        delegate->openWeb(m_url);
}

void LMRSeparatorView::placeLabel() {
    if (!m_label)
        return;
    // The frame has the label's hinted size and is moved so its centre sits on the widget's
    // centre.
    QRect frame(QPoint(0, 0), m_label->sizeHint());
    frame.moveCenter(rect().center());
    m_label->setGeometry(frame);
}

} // namespace quillo
