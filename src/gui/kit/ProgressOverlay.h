#pragma once

#include "gui/kit/FocusReturn.h"

#include <QWidget>

class QLabel;

namespace quillo {

class TurningArc;

// The waiting overlay shown during a request: it covers the view it is shown in, dims it lightly
// and takes every click and key press, with a dark rounded card holding a turning arc over a
// short text in the middle. It holds the keyboard focus while shown and then gives it back.
//
// Object names for tests: "progressOverlay", "progressOverlayText".
class ProgressOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardSide = 120;
    static constexpr double cardCornerRadius = 10;
    static constexpr int arcSide = 36;
    static constexpr int arcTop = 24;
    static constexpr double arcWidth = 3;
    static constexpr int arcSpanDegrees = 270;
    static constexpr int turnMilliseconds = 900;
    static constexpr int textSpacing = 12;
    static constexpr int cardPadding = 10;
    static constexpr double textFontSize = 14;
    static constexpr double dimmingAlpha = 0.15;
    static constexpr double cardAlpha = 0.8;

    explicit ProgressOverlay(QWidget* parent = nullptr);

    void setText(const QString& text);

    // Puts the overlay over the whole view, above its other children, and starts turning.
    void showInView(QWidget* view);
    void dismiss();
    bool isShowing() const { return m_showing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect cardRect() const;
    QRect arcRect() const;

    QLabel* m_label;
    TurningArc* m_turn;
    bool m_showing = false;
    FocusReturn m_focusBefore;
};

} // namespace quillo
