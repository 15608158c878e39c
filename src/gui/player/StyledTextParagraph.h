#pragma once

#include "core/style/StyledText.h"

#include <QColor>
#include <QWidget>

namespace quillo {

// Styled text that wraps onto as many lines as its width needs, each run in its font and colour
// (never interpreted as markup). Its height follows its width, so layouts give it exactly the
// lines it takes.
class StyledTextParagraph : public QWidget {
    Q_OBJECT
public:
    explicit StyledTextParagraph(QWidget* parent = nullptr);

    const StyledText& styledText() const { return m_text; }
    void setStyledText(const StyledText& text);
    // A colour every run takes in place of its own; an invalid colour gives the runs theirs back.
    void setTextColorOverride(const QColor& color);
    QColor textColorOverride() const { return m_colorOverride; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledText shownText() const;

    StyledText m_text;
    QColor m_colorOverride;
};

} // namespace quillo
