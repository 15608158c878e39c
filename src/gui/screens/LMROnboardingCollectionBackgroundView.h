#pragma once

#include <QWidget>

namespace quillo {

// The drawn background of a course tile of the onboarding's topic grid: a capsule with a plus,
// or, ticked, a purple capsule with a white check mark (OnboardingTileDrawing gives the shapes).
// It takes no clicks; the tile around it does.
class LMROnboardingCollectionBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit LMROnboardingCollectionBackgroundView(QWidget* parent = nullptr);

    bool checked() const { return m_checked; }
    // Ticks an unticked tile and unticks a ticked one, and draws it again.
    void changeChecked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_checked = false;
};

} // namespace quillo
