#pragma once

#include "gui/kit/KeyboardFocus.h"

#include "core/style/StyledText.h"

#include <QRectF>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace quillo {

// One single-line label of a text module, drawn as FontMetricsTextMeasurer measures it. A label
// of a link shows a pointing hand and takes its presses (so that a tap on it does not end the
// editing of the lesson); a click on it, or a press from the keyboard while it has the focus,
// reports the link's address, and a link without an address reports nothing. A plain label
// leaves presses to the view under it. Whether a link takes the Tab focus is up to its owner.
class TextModuleLabelView : public QWidget, public Pressable {
    Q_OBJECT
public:
    // `frame` is where the layout placed the text, in the parent's coordinates; the widget takes
    // the pixels nearest to it, and any the text's ink reaches past it, and draws the text at
    // its exact place.
    TextModuleLabelView(const StyledText& text, const QRectF& frame, QWidget* parent = nullptr);

    // The pixels of a frame of the layout: each edge rounded on its own, so that views the
    // layout puts side by side stay side by side.
    static QRect pixelFrame(const QRectF& frame);

    const StyledText& text() const { return m_text; }
    // Where the layout placed the text, in the parent's coordinates.
    const QRectF& frame() const { return m_frame; }
    // Makes the label a piece of a link to the address, or of a link without one.
    void setLink(const std::optional<QUrl>& url);
    bool isLink() const { return m_isLink; }
    const std::optional<QUrl>& url() const { return m_url; }

    void press() override;

Q_SIGNALS:
    void linkActivated(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    StyledText m_text;
    QRectF m_frame;
    QRectF m_textArea;
    bool m_isLink = false;
    std::optional<QUrl> m_url;
};

} // namespace quillo
