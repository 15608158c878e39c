#include "gui/kit/LMRTagView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"

#include "core/platform/Localization.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace quillo {

LMRTagView::LMRTagView(int type, QWidget* parent)
    : QWidget(parent), m_type(type), m_label(new QLabel(this)) {
    m_label->setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (type != newType)
        return;
    m_label->setText(Localization::localizedString(QStringLiteral("new")));
    m_label->setFont(Fonts::qfont(Font::boldWithSize(fontSize)));
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Colors::qcolor(Color::tavoPurple()));
    m_label->setPalette(palette);
}

QSize LMRTagView::sizeHint() const {
    const QSize label = m_label->sizeHint();
    return {int(std::ceil(label.width() + 2 * horizontalInset)),
            int(std::ceil(label.height() + 2 * verticalInset))};
}

bool LMRTagView::event(QEvent* event) {
    // The label's size hint has changed (a new text or font): so has the tag's.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

void LMRTagView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Widgets sit on whole points: the label takes the whole points around its place, which keeps
    // its centred text where the half-point insets put it.
    m_label->setGeometry(
        QRectF(rect())
            .adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset)
            .toAlignedRect());
}

void LMRTagView::paintEvent(QPaintEvent*) {
    if (m_type != newType)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colors::qcolor(Color::tavoPurple()), borderWidth));
    // Half the pen inside the bounds, so the whole outline shows.
    const double half = borderWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), cornerRadius,
                            cornerRadius);
}

} // namespace quillo
