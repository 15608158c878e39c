/*
 * Builds the header bar: a background filled with the screen's background colour, two image
 * buttons whose clicks go to the delegate, the progress bar stretched between them, and a shadow
 * that starts at zero opacity. Each button lambda looks up the weak delegate at click time.
 * setProgressBar swaps the bar in place in the layout, and resizeEvent keeps the buttons square as
 * the height changes.
 */
#include "gui/player/LessonHeaderView.h"

#include "gui/player/LayerShadow.h"
#include "gui/player/ProgressBar.h"

#include "gui/kit/Colors.h"
#include "gui/kit/ImageButton.h"

#include "core/constants/UIConstants.h"

#include <QBoxLayout>

namespace quillo {

LessonHeaderView::LessonHeaderView(QWidget* parent)
    : QWidget(parent), m_closeButton(new ImageButton(QStringLiteral("green-close"))),
      m_progressBar(new ProgressBar),
      m_reportButton(new ImageButton(QStringLiteral("report-icon"))) {
    // The palette's Window colour fills the bar, so the content scrolling under it does not show
    // through.
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(colors);

    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_reportButton->setObjectName(QStringLiteral("reportButton"));
    // The delegate is read at each click, so one set later or gone since is respected.
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] {
        if (LessonHeaderViewDelegate* delegate = m_delegate.get())
            delegate->close();
    });
    connect(m_reportButton, &QAbstractButton::clicked, this, [this] {
        if (LessonHeaderViewDelegate* delegate = m_delegate.get())
            delegate->report();
    });

    // The buttons take the bar's height; their width follows it (resizeEvent).
    for (ImageButton* button : {m_closeButton, m_reportButton})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    layout->addWidget(m_closeButton);
    layout->addWidget(m_progressBar, 1);
    layout->addWidget(m_reportButton);

    // Opacity 0: no shadow until the screen sets one.
    LayerShadow::apply(this, UIConstants::shadowOffset, 0);
}

void LessonHeaderView::setProgressBar(ProgressBar* progressBar) {
    // A null bar is ignored, and so is the one already shown, which the steps below would
    // otherwise delete.
    if (!progressBar || progressBar == m_progressBar)
        return;
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // replaceWidget hands back the layout item of the old bar, which the layout no longer owns;
    // deleting it frees only the item.
    delete layout()->replaceWidget(m_progressBar, progressBar);
    // The old bar is freed once control returns to the event loop.
    m_progressBar->deleteLater();
    m_progressBar = progressBar;
}

void LessonHeaderView::setShadowOpacity(double opacity) {
    LayerShadow::setOpacity(this, opacity);
}

double LessonHeaderView::shadowOpacity() const {
    return LayerShadow::opacity(this);
}

void LessonHeaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The buttons are squares as high as the bar's content.
    const int side = height() - 2 * margin;
    m_closeButton->setFixedWidth(side);
    m_reportButton->setFixedWidth(side);
}

} // namespace quillo
