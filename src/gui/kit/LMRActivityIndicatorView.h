#pragma once

#include <QTimer>
#include <QWidget>

namespace quillo {

// The small grey spinner: twelve spokes, the brightest one turning round once a second while
// the indicator is shown.
class LMRActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 20;
    static constexpr int spokeCount = 12;
    static constexpr int turnMilliseconds = 1000;

    explicit LMRActivityIndicatorView(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};

} // namespace quillo
