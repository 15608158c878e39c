#pragma once

#include <QLabel>

namespace quillo {

// A label whose one line of text, too long for it, ends in an ellipsis rather than being cut.
// Text that wraps, and a picture, are drawn as a label draws them.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as it is drawn.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool elides() const;
};

} // namespace quillo
