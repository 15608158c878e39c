#include "gui/player/SolveButtonView.h"

#include "gui/player/LayerShadow.h"

#include "gui/kit/Colors.h"
#include "gui/kit/FocusRing.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/ReturnKeyClick.h"

#include "core/constants/UIConstants.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace quillo {

namespace {
const QColor disabledBackground = QColor(0xC6, 0xC6, 0xC6);
// The focus ring stands this far outside the button.
constexpr int focusRingOutset = 4;
} // namespace

SolveButtonView::SolveButtonView(const QString& title, QWidget* parent)
    : QWidget(parent), m_button(new LMRButton) {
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
    m_button->setFixedSize(UIConstants::buttonSize().toSize());
    m_button->installEventFilter(this);
    ReturnKeyClick::install(m_button);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (SolveButtonViewDelegate* delegate = m_delegate.get())
            delegate->buttonPressed();
    });

    auto* layout = new QVBoxLayout(this);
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

bool SolveButtonView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_button)
        return QWidget::eventFilter(watched, event);
    // The focus ring is drawn around the button, by this view.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return QWidget::eventFilter(watched, event);
}

void SolveButtonView::paintEvent(QPaintEvent*) {
    if (!m_button->hasFocus())
        return;
    QPainter painter(this);
    const QRect around = m_button->geometry().adjusted(-focusRingOutset, -focusRingOutset,
                                                       focusRingOutset, focusRingOutset);
    FocusRing::paint(painter, around, UIConstants::buttonCornerRadius + focusRingOutset);
}

void SolveButtonView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The content width follows the device, which follows the window.
    m_button->setFixedSize(UIConstants::buttonSize().toSize());
}

} // namespace quillo
