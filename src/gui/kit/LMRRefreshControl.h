#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QScroller;

namespace quillo {

class LMRCollectionView;
class TurningArc;

// Pull to reload for a collection view. Dragging the list down past its top (with the mouse, as
// a finger on a phone), scrolling past the top with the wheel or touchpad, or F5 or Ctrl+R while
// the list is shown starts refreshing: a small turning indicator shows at the top of the list and
// valueChanged() is emitted, once; the owner reloads and calls endRefreshing(), which hides it.
// A pull while refreshing does nothing. Scrolling past the top counts only when it starts at the
// top, so a wheel that brings the list up to its top does not reload it.
//
// The list can be pulled however short its content is: the control lets its scroller overshoot.
//
// Object name for tests: "refreshControl".
class LMRRefreshControl : public QWidget {
    Q_OBJECT
public:
    // How far past the top a pull goes before it reloads, in points.
    static constexpr double pullDistance = 60;
    // One step of a mouse wheel (an angle of 120) counts as this many points.
    static constexpr double pointsPerWheelStep = 40;
    static constexpr int side = 36;
    static constexpr int top = 12;
    static constexpr int arcInset = 9;
    static constexpr double arcWidth = 2.5;
    static constexpr int arcSpanDegrees = 270;
    static constexpr int turnMilliseconds = 900;

    // Installs itself on the collection view, which owns it.
    explicit LMRRefreshControl(LMRCollectionView* collectionView);

    bool isRefreshing() const { return m_refreshing; }
    // Shows the indicator without emitting valueChanged().
    void beginRefreshing();
    void endRefreshing();

Q_SIGNALS:
    // A pull (or its keyboard form) has started refreshing.
    void valueChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void pulled();
    void wheeled(double upwards);
    void place();
    bool atTop() const;

    LMRCollectionView* m_collectionView;
    QScroller* m_scroller;
    TurningArc* m_turn;
    bool m_refreshing = false;
    bool m_pulledInDrag = false;
    // The wheel or touchpad gesture under way: whether it started at the top, and how far it has
    // scrolled past it since.
    QElapsedTimer m_lastWheel;
    bool m_wheelStartedAtTop = false;
    double m_wheelPull = 0;
};

} // namespace quillo
