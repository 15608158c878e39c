#pragma once

#include "gui/kit/KeyboardFocus.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace quillo {

// The layer that holds one presented controller: it covers its whole window, above everything
// shown before, follows the window's size and takes every input that falls on it, so nothing
// underneath can be used while a controller is presented: Tab and Backtab, too, go round the
// presented controller only (KeyboardFocus takes the front layer). Its background is clear unless a
// transition dims it
// (`backgroundColor`, animatable).
class LMRPresentationContainer : public QWidget, public FrontLayer {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
public:
    explicit LMRPresentationContainer(QWidget* window);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // Makes the view a child placed at the container's bounds less the margins, and keeps it
    // there as the window is resized. Whether it shows is up to the caller. The container goes
    // away once the view is destroyed.
    void placeContentView(QWidget* view, const QMargins& margins = {});
    // The same with the view at that size (smaller where the container is), in the middle.
    void placeContentView(QWidget* view, QSize size);
    // The same with the view at its size hint next to the anchor, a rectangle in the source
    // view's coordinates (PopoverPlacement), following the source as the window is resized.
    void placeContentViewNextTo(QWidget* view, QWidget* sourceView, const QRectF& sourceRect);
    QWidget* contentView() const { return m_content; }

Q_SIGNALS:
    // A press on the container beside the content view.
    void pressedOutsideContent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void follow();

    QColor m_backgroundColor = Qt::transparent;
    QPointer<QWidget> m_content;
    QMargins m_margins;
    std::optional<QSize> m_size;
    // A popover's anchor: the source view and the rectangle in its coordinates, and the anchor in
    // this container's coordinates, kept for when the source view is gone.
    QPointer<QWidget> m_sourceView;
    QRectF m_sourceRect;
    std::optional<QRectF> m_anchor;
};

} // namespace quillo
