#include "gui/kit/LMRNavigationBar.h"

#include "gui/kit/Appearance.h"
#include "gui/kit/Colors.h"
#include "gui/kit/ElidingLabel.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRButton.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace quillo {

LMRNavigationBar::LMRNavigationBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigationBar"));
    setFixedHeight(barHeight);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(sidePadding, 0, sidePadding, 0);
    const ApplicationAppearance& look = Appearance::current();
    // The back button shows its arrow only: the title is out of sight.
    m_backButton = new LMRButton(
        QString(),
        Image::tintedImageWithColor(
            Image::named(QStringLiteral("nav-back"), QSizeF(backImageSize, backImageSize)),
            Colors::qcolor(look.navigationBarTintColor)),
        {}, this);
    m_backButton->setObjectName(QStringLiteral("navigationBarBackButton"));
    m_backButton->setFixedWidth(backButtonWidth);
    m_backButton->setCursor(Qt::PointingHandCursor);
    m_backButton->hide();
    connect(m_backButton, &QAbstractButton::clicked, this, &LMRNavigationBar::backButtonPressed);
    m_layout->addWidget(m_backButton);
    m_layout->addStretch(1);

    // The title is centred on the bar, not between the buttons, so it sits outside the layout.
    m_titleLabel = new ElidingLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("navigationBarTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(Fonts::qfont(look.navigationBarTitleFont));
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, Colors::qcolor(look.navigationBarTitleColor));
    m_titleLabel->setPalette(palette);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString LMRNavigationBar::title() const {
    return m_titleLabel->text();
}

void LMRNavigationBar::setTitle(const QString& title) {
    m_titleLabel->setText(title);
}

void LMRNavigationBar::setBackButtonVisible(bool visible) {
    m_backButton->setVisible(visible);
}

void LMRNavigationBar::setRightWidget(QWidget* widget) {
    if (widget == m_rightWidget)
        return;
    if (m_rightWidget) {
        m_layout->removeWidget(m_rightWidget);
        m_rightWidget->hide();
        m_rightWidget->setParent(m_rightWidgetOwner);
    }
    m_rightWidget = widget;
    m_rightWidgetOwner = widget ? widget->parentWidget() : nullptr;
    if (widget) {
        m_layout->addWidget(widget);
        widget->show();
    }
    placeTitle();
}

void LMRNavigationBar::paintEvent(QPaintEvent*) {
    const ApplicationAppearance& look = Appearance::current();
    QPainter painter(this);
    painter.fillRect(rect(), Colors::qcolor(look.navigationBarBarTintColor));
    // The shadow line along the bottom, in the bar's own colour by default: none shows.
    painter.fillRect(0, height() - shadowHeight, width(), shadowHeight,
                     Colors::qcolor(look.navigationBarShadowColor));
}

void LMRNavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTitle();
}

void LMRNavigationBar::placeTitle() {
    // Centred, and as far from both ends as the wider side item, so it never runs under one.
    const int right = m_rightWidget ? m_rightWidget->sizeHint().width() : 0;
    const int side = sidePadding + std::max(backButtonWidth, right);
    m_titleLabel->setGeometry(side, 0, std::max(0, width() - 2 * side), height());
}

} // namespace quillo
