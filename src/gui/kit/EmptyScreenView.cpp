/*
 * Builds the empty-screen widget. Its four children are made in the initializer, styled in the
 * constructor and stacked in an inner container, which an outer layout centres vertically between
 * two equal stretches. The button's clicked signal goes through buttonPressed to the weakly held
 * delegate, which may be absent.
 */
#include "gui/kit/EmptyScreenView.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRBorderedButton.h"

#include "core/constants/UIConstants.h"

#include <QBoxLayout>
#include <QLabel>

namespace quillo {

namespace {
// Plain text, centred, medium grey, in the given font; the title and subtitle share it so that
// both look alike.
void makeGray(QLabel* label, const Font& font) {
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::qfont(font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Colors::qcolor(Color::mediumGray()));
    label->setPalette(palette);
}
} // namespace

EmptyScreenView::EmptyScreenView(QWidget* parent)
    : QWidget(parent), m_imageView(new QLabel), m_titleLabel(new QLabel),
      m_subtitleLabel(new FittingLabel(subtitleMinimumFontSize)), m_button(new LMRBorderedButton) {
    // The subtitle keeps the word wrap its constructor turns on; makeGray changes only its format,
    // alignment, font and colour.
    makeGray(m_titleLabel, Font::mediumWithSize(titleFontSize));
    makeGray(m_subtitleLabel, Font::bookWithSize(subtitleFontSize));
    m_imageView->setObjectName(QStringLiteral("emptyImage"));
    m_imageView->setAlignment(Qt::AlignCenter);
    m_titleLabel->setObjectName(QStringLiteral("emptyTitle"));
    m_subtitleLabel->setObjectName(QStringLiteral("emptySubtitle"));

    const QColor blue = Colors::qcolor(Color::quilloBlue());
    m_button->setObjectName(QStringLiteral("emptyButton"));
    m_button->setCornerRadius(UIConstants::buttonCornerRadius);
    m_button->setBorderWidth(buttonBorderWidth);
    m_button->setBorderColor(blue);
    m_button->setTitleNormalColor(blue);
    m_button->setFont(Fonts::qfont(Font::boldWithSize(buttonFontSize)));
    // Only the side insets change; the top and bottom keep the button's current values.
    m_button->setContentEdgeInsets(QMarginsF(buttonSideInset, m_button->contentEdgeInsets().top(),
                                             buttonSideInset,
                                             m_button->contentEdgeInsets().bottom()));
    m_button->setFixedHeight(buttonHeight);
    m_button->setCursor(Qt::PointingHandCursor);
    // The children were made without a parent; adding them to the layouts below gives them the
    // container as parent.
    connect(m_button, &QAbstractButton::clicked, this, &EmptyScreenView::buttonPressed);

    // The stack: as tall as its content, centred in the view, never wider than its margins.
    auto* container = new QWidget(this);
    auto* stack = new QVBoxLayout(container);
    stack->setContentsMargins(margin, margin, margin, margin);
    stack->setSpacing(0);
    // The image and button keep their own widths, centred; the labels take the full width of the
    // stack.
    stack->addWidget(m_imageView, 0, Qt::AlignHCenter);
    stack->addSpacing(titleSpacing);
    stack->addWidget(m_titleLabel);
    stack->addSpacing(subtitleSpacing);
    stack->addWidget(m_subtitleLabel);
    stack->addSpacing(buttonSpacing);
    stack->addWidget(m_button, 0, Qt::AlignHCenter);

    // The margin is applied twice, around the container and inside it, so content sits 16 points
    // from the view's edges.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(margin, margin, margin, margin);
    // Equal stretches above and below centre the container vertically at its preferred height.
    outer->addStretch(1);
    outer->addWidget(container);
    outer->addStretch(1);
}

void EmptyScreenView::buttonPressed() {
    // With no delegate set, or one already gone, a click does nothing.
    if (EmptyScreenViewDelegate* delegate = m_delegate.get())
        delegate->buttonWasPressed();
}

} // namespace quillo
