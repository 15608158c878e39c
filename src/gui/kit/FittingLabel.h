#pragma once

#include <QLabel>

namespace quillo {

// A plain-text label that wraps between words and, like a label that adjusts its font size to
// fit its width, draws its text smaller when a word is wider than the label: the font's size is
// lowered, down to the minimum, until every word fits. The font set on it is the largest it uses.
// The text is measured and drawn at the label's width each time, so a text or a width that
// changes later fits too.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittingLabel(int minimumPixelSize, QWidget* parent = nullptr);

    // The font that `text` is drawn in within `width`: `font` lowered a pixel at a time, down to
    // `minimumPixelSize`, until the text fits in at most `lines` lines broken between words
    // (0: any number of lines).
    static QFont fittingFont(QFont font, const QString& text, int width, int minimumPixelSize,
                             int lines);
    // The font the text is drawn in at the label's width.
    QFont shownFont() const;

    int heightForWidth(int width) const override;
    // As narrow as the widest word in the smallest font.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fontForWidth(int width) const;
    QRect wrappedRect(const QFont& font, int width) const;

    int m_minimumPixelSize;
};

} // namespace quillo
