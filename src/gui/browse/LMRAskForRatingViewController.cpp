/*
 * Builds and lays out one page of the rating prompt. The private constructor, reached only through
 * the factory, stores the title and the two buttons the owner made. loadView paints the page
 * purple, makes the headline from the title, and restyles and adopts both buttons. Each resize
 * after loading places the buttons side by side at the bottom and fits the headline into the space
 * above them.
 */
#include "gui/browse/LMRAskForRatingViewController.h"

#include "gui/browse/CourseLabels.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRBorderedButton.h"

#include <QLabel>

#include <algorithm>

namespace quillo {

LMRAskForRatingViewController* LMRAskForRatingViewController::viewControllerWithTitle(
    const QString& title, LMRBorderedButton* leftButton, LMRBorderedButton* rightButton) {
    // The buttons are only stored here; they become the page's children when loadView runs.
    return new LMRAskForRatingViewController(title, leftButton, rightButton);
}

LMRAskForRatingViewController::LMRAskForRatingViewController(const QString& title,
                                                             LMRBorderedButton* leftButton,
                                                             LMRBorderedButton* rightButton)
    : m_leftButton(leftButton), m_rightButton(rightButton) {
    // loadView reads title() into the headline, so the title has to be set before the view loads.
    setTitle(title);
}

void LMRAskForRatingViewController::loadView() {
    const QColor purple = Colors::qcolor(Color::tavoPurple());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, purple);
    setPalette(palette);
    setAutoFillBackground(true);

    m_headlineLabel =
        CourseLabels::plainLabel(QStringLiteral("ratingHeadline"),
                                 Font::mediumWithSize(headlineFontSize), Color::white(1), this);
    m_headlineLabel->setText(title());
    m_headlineLabel->setAlignment(Qt::AlignCenter);

    // Pairing each button with its font size lets one loop give both the same styling, with only
    // the font differing.
    const std::pair<LMRBorderedButton*, double> buttons[] = {{m_leftButton, leftButtonFontSize},
                                                             {m_rightButton, rightButtonFontSize}};
    for (const auto& [button, fontSize] : buttons) {
        // Reparenting makes the page own the buttons, and the show() below puts them on it.
        button->setParent(this);
        button->setBackgroundNormalColor(purple);
        // Pressing swaps the colours: white fill with purple text, against purple fill with white
        // text at rest.
        button->setBackgroundHighlightColor(Qt::white);
        button->setTitleNormalColor(Qt::white);
        button->setTitleHighlightColor(purple);
        button->setBorderColor(Qt::white);
        button->setBorderWidth(buttonBorderWidth);
        button->setCornerRadius(buttonCornerRadius);
        button->setFont(Fonts::qfont(Font::mediumWithSize(fontSize)));
        button->setCursor(Qt::PointingHandCursor);
        button->show();
    }
    m_leftButton->setObjectName(QStringLiteral("ratingLeftButton"));
    m_rightButton->setObjectName(QStringLiteral("ratingRightButton"));
}

void LMRAskForRatingViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // Resize events can arrive before loadView has run, when the headline and the buttons' styling
    // do not exist yet.
    if (isViewLoaded())
        layoutContent();
}

void LMRAskForRatingViewController::layoutContent() {
    // Headline at the top margin, the buttons 16 points under it and at the bottom margin.
    const int buttonsWidth = 2 * buttonSize.width() + actionSpacing;
    const int buttonsTop = height() - margin - buttonSize.height();
    const int buttonsLeft = (width() - buttonsWidth) / 2;
    m_leftButton->setGeometry(QRect(QPoint(buttonsLeft, buttonsTop), buttonSize));
    m_rightButton->setGeometry(
        QRect(QPoint(buttonsLeft + buttonSize.width() + actionSpacing, buttonsTop), buttonSize));

    // Clamped at 0 so a page narrower than 64 points gives an empty width, not a negative one. For
    // 320 points it is 256, starting at 2·margin = 32.
    const int headlineWidth = std::max(width() - 4 * margin, 0);
    // Lowers the headline font, never below minimumHeadlineFontSize, until the text fits the
    // width.
    CourseLabels::shrinkToFit(m_headlineLabel, Font::mediumWithSize(headlineFontSize),
                              headlineWidth, minimumHeadlineFontSize);
    const int headlineBottom = buttonsTop - actionSpacing;
    // Continuing the example, the headline spans y 16 to 136, which is 120 high, and stops
    // actionSpacing above the buttons.
    m_headlineLabel->setGeometry(2 * margin, margin, headlineWidth,
                                 std::max(headlineBottom - margin, 0));
}

} // namespace quillo
