#pragma once

#include "gui/kit/LMRViewController.h"

class QLabel;

namespace quillo {

class LMRBorderedButton;

// One page of the rating prompt: a white headline (the controller's title) over two outlined
// buttons side by side, on the sibling application's purple. The buttons are made by the owner
// with their titles and actions; the page styles and places them.
//
// Object names for tests: "ratingHeadline", "ratingLeftButton", "ratingRightButton".
class LMRAskForRatingViewController : public LMRViewController {
    Q_OBJECT
public:
    static constexpr int margin = 16;
    static constexpr int actionSpacing = 16;
    static constexpr QSize buttonSize{120, 32};
    static constexpr double buttonCornerRadius = 3.5;
    static constexpr double buttonBorderWidth = 1;
    static constexpr double headlineFontSize = 15;
    static constexpr double leftButtonFontSize = 13;
    static constexpr double rightButtonFontSize = 13.5;
    // The smallest size the headline shrinks to before it is cut.
    static constexpr int minimumHeadlineFontSize = 8;

    // Takes the buttons.
    static LMRAskForRatingViewController* viewControllerWithTitle(const QString& title,
                                                                  LMRBorderedButton* leftButton,
                                                                  LMRBorderedButton* rightButton);

    LMRBorderedButton* leftButton() const { return m_leftButton; }
    LMRBorderedButton* rightButton() const { return m_rightButton; }
    QLabel* headlineLabel() const { return m_headlineLabel; }

protected:
    void loadView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LMRAskForRatingViewController(const QString& title, LMRBorderedButton* leftButton,
                                  LMRBorderedButton* rightButton);
    void layoutContent();

    LMRBorderedButton* m_leftButton;
    LMRBorderedButton* m_rightButton;
    QLabel* m_headlineLabel = nullptr;
};

} // namespace quillo
