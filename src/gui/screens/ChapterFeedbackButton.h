#pragma once

#include <QAbstractButton>

namespace quillo {

// The round white button with a large emoji title and a soft shadow one point below it, the
// thumbs-up and thumbs-down of the chapter end. The white circle (backgroundView) fills the
// button and follows its size, so a square button is a full circle.
//
// The owner gives it its title, size and action. Its opacity is its own (the shadow fades with
// it), for the chapter end fades the button that was not chosen; a button at opacity 0 takes no
// clicks.
class ChapterFeedbackButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double titleFontSize = 35;
    static constexpr double shadowOpacity = 0.15;

    explicit ChapterFeedbackButton(QWidget* parent = nullptr);

    QWidget* backgroundView() const { return m_backgroundView; }

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    // Grows the title with the button: 1 draws it at its own size.
    double titleScale() const { return m_titleScale; }
    void setTitleScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class BackgroundView;
    class TitleView;

    QWidget* m_backgroundView;
    QWidget* m_titleView;
    double m_opacity = 1;
    double m_titleScale = 1;
};

} // namespace quillo
