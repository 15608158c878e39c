#pragma once

#include "core/style/StyledText.h"

#include <QWidget>

namespace quillo {

// A one-line label that shows styled text as it is, centred in its area: each run in its font and
// colour, never interpreted as markup. Runs without attributes take the widget's font and text
// colour.
class StyledTextLabel : public QWidget {
    Q_OBJECT
public:
    explicit StyledTextLabel(QWidget* parent = nullptr);

    const StyledText& styledText() const { return m_text; }
    void setStyledText(const StyledText& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledText m_text;
};

} // namespace quillo
