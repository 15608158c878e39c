#include "gui/kit/LMRTagView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"

#include "core/platform/Localization.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace quillo {

LMRTagView::LMRTagView(int type, QWidget* parent)
    : QWidget(parent), m_type(type), m_label(new QLabel(this)) {
    m_label->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalInset, verticalInset, horizontalInset, verticalInset);
    layout->addWidget(m_label);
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
