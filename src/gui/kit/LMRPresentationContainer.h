#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace quillo {

// The layer that holds one presented controller: it covers its whole window, above everything
// shown before, follows the window's size and takes every input that falls on it, so nothing
// underneath can be used while a controller is presented: Tab and Backtab, too, go round the
// presented controller only (KeyboardFocus takes the front layer). Its background is clear unless a
// transition dims it
// (`backgroundColor`, animatable).
class LMRPresentationContainer : public QWidget {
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
    QWidget* contentView() const { return m_content; }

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
};

} // namespace quillo
