#include "gui/screens/OnboardingTaskButton.h"

#include "gui/screens/OnboardingLabels.h"
#include "gui/screens/OnboardingTileSquare.h"

#include "core/app/OnboardingQuestionLayout.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace quillo {

namespace {
using Layout = OnboardingQuestionLayout;
// The default layout margins of a control, which hold the title.
constexpr int kTaskButtonMargin = 8;
} // namespace

OnboardingTaskButton::OnboardingTaskButton(QWidget* parent)
    : TappableCell(parent), m_imageView(new QLabel(this)),
      m_titleLabel(OnboardingLabels::tileTitleLabel(QStringLiteral("taskTitle"),
                                                    Layout::taskTitleFontSize(), this)) {
    setObjectName(QStringLiteral("OnboardingTaskButton"));
    m_imageView->setObjectName(QStringLiteral("taskImage"));
    m_imageView->setAlignment(Qt::AlignCenter);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OnboardingTaskButton::setMainColor(const QColor& color) {
    m_mainColor = color;
    m_borderColor = color;
    if (color.isValid())
        OnboardingLabels::setTextColor(m_titleLabel, color);
    else
        m_titleLabel->setPalette(QPalette());
    update();
}

QSize OnboardingTaskButton::sizeHint() const {
    const double side = Layout::taskPictureSide();
    const double title = OnboardingLabels::tileTitleHeight(m_titleLabel, side);
    return QSizeF(side + 2 * kTaskButtonMargin,
                  side + Layout::tileTitleSpacing + title + kTaskButtonMargin)
        .toSize();
}

bool OnboardingTaskButton::event(QEvent* event) {
    // A new title asks its parent, this control, for a layout: a resize alone would keep the old
    // text's height.
    if (event->type() == QEvent::LayoutRequest)
        layoutSubviews();
    return TappableCell::event(event);
}

void OnboardingTaskButton::resizeEvent(QResizeEvent* event) {
    TappableCell::resizeEvent(event);
    layoutSubviews();
}

void OnboardingTaskButton::showEvent(QShowEvent* event) {
    TappableCell::showEvent(event);
    // A title set while hidden asked for nothing.
    layoutSubviews();
}

void OnboardingTaskButton::layoutSubviews() {
    const int titleHeight = m_titleLabel->height();
    m_square =
        OnboardingTileSquare::layout(m_imageView, m_titleLabel, Layout::taskPictureSide(), width());
    // The control's own size hint follows the title's height.
    if (m_titleLabel->height() != titleHeight)
        updateGeometry();
}

void OnboardingTaskButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnboardingTileSquare::paint(painter, m_square, QColor(), m_borderColor);
}

FocusRing::Outline OnboardingTaskButton::focusRingOutline() const {
    return {m_square, Layout::tileCornerRadius};
}

} // namespace quillo
