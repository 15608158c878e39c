/*
 * Builds the solve bar: a widget filled with the lesson background, holding one LMRButton centred
 * in a vertical layout, with its shadow at zero opacity until setShadowOpacity raises it. A click
 * is forwarded to the delegate only while one is set. resizeEvent applies the button's fixed size
 * again, since UIConstants::buttonSize is read anew each time.
 */
#include "gui/player/SolveButtonView.h"

#include "gui/player/LayerShadow.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRButton.h"

#include "core/constants/UIConstants.h"

#include <QBoxLayout>

namespace quillo {

namespace {
const QColor disabledBackground = QColor(0xC6, 0xC6, 0xC6);
} // namespace

SolveButtonView::SolveButtonView(const QString& title, QWidget* parent)
    : QWidget(parent), m_button(new LMRButton) {
    // The bar paints its palette's window colour, set to the lesson background, behind the button.
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(colors);

    m_button->setObjectName(QStringLiteral("solveButton"));
    m_button->setButtonTitle(title);
    m_button->setFont(Fonts::qfont(UIConstants::buttonFont()));
    m_button->setTitleNormalColor(Qt::white);
    m_button->setBackgroundNormalColor(Colors::qcolor(Color::tavoPurple()));
    m_button->setBackgroundDisabledColor(disabledBackground);
    m_button->setCornerRadius(UIConstants::buttonCornerRadius);
    m_button->setCursor(Qt::PointingHandCursor);
    // The button's size is fixed to the size UIConstants gives now; the layout does not stretch
    // it.
    m_button->setFixedSize(UIConstants::buttonSize().toSize());
    // QAbstractButton emits clicked only while enabled, so a disabled button reports nothing.
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (SolveButtonViewDelegate* delegate = m_delegate.get())
            delegate->buttonPressed();
    });

    auto* layout = new QVBoxLayout(this);
    // 8 on the sides and 16 above and below.
    layout->setContentsMargins(horizontalMargin, verticalMargin, horizontalMargin, verticalMargin);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);

    LayerShadow::apply(this, UIConstants::upwardShadowOffset, 0);
}

void SolveButtonView::enableButton(bool enabled) {
    m_button->setEnabled(enabled);
}

void SolveButtonView::setShadowOpacity(double opacity) {
    LayerShadow::setOpacity(this, opacity);
}

double SolveButtonView::shadowOpacity() const {
    return LayerShadow::opacity(this);
}

void SolveButtonView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The content width follows the device, which follows the window.
    m_button->setFixedSize(UIConstants::buttonSize().toSize());
}

} // namespace quillo
