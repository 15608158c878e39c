#pragma once

#include "gui/kit/TappableCell.h"

class QLabel;

namespace quillo {

class LMROnboardingCollectionBackgroundView;

// A course tile of the onboarding's topic grid: the course title over the drawn capsule, which
// fills the tile. Its size follows the title (OnboardingTileDrawing::tileSize, measured in the
// default label font); the title itself is drawn in the medium face at 16 points, grey, or white
// while the tile is ticked. A click, Space or Return on it reports clicked(); its owner ticks and
// unticks it with changeChecked().
//
// Object names for tests: "tileLabel", "tileBackground".
class LMROnboardingCollectionViewCell : public TappableCell {
    Q_OBJECT
public:
    static constexpr double titleFontSize = 16;

    explicit LMROnboardingCollectionViewCell(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    LMROnboardingCollectionBackgroundView* backgroundViewForCell() const {
        return m_backgroundViewForCell;
    }
    bool checked() const;
    void changeChecked();

    QSize sizeHint() const override;

    FocusRing::Outline focusRingOutline() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LMROnboardingCollectionBackgroundView* m_backgroundViewForCell;
    QLabel* m_label;
};

} // namespace quillo
