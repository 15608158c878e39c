/*
 * Draws the button through two child widgets laid over it: a white fill with rounded ends and the
 * centred title. Both children ignore the mouse, so clicks reach the button itself. Each child
 * reads the button's opacity and title scale when it paints, so setOpacity and setTitleScale only
 * store the value and ask the children to repaint. resizeEvent keeps both children over the whole
 * button, and the button's own paintEvent draws nothing. The shadow is put on once at
 * construction, and setOpacity scales the shadow's opacity with the button's.
 */
#include "gui/screens/ChapterFeedbackButton.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/player/LayerShadow.h"

#include "core/constants/UIConstants.h"
#include "core/style/Font.h"

#include <QPainter>

namespace quillo {

// The white circle behind the title.
class ChapterFeedbackButton::BackgroundView : public QWidget {
public:
    explicit BackgroundView(ChapterFeedbackButton* button) : QWidget(button), m_button(button) {
        // Clicks fall through this child to the button under it, which is the widget that reports
        // them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill fades with the button because each paint reads the button's current opacity.
        painter.setOpacity(m_button->opacity());
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // Half the height as corner radius turns the short sides into half circles; on a 60 by 60
        // button the radius is 30, which makes a full circle.
        const double radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    ChapterFeedbackButton* m_button;
};

// The title above the circle.
class ChapterFeedbackButton::TitleView : public QWidget {
public:
    explicit TitleView(ChapterFeedbackButton* button) : QWidget(button), m_button(button) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(m_button->opacity());
        // The size is titleFontSize times the scale, so a scale of 2 draws the title at 70 points.
        painter.setFont(Fonts::qfont(Font::boldWithSize(titleFontSize * m_button->titleScale())));
        painter.setPen(Colors::qcolor(Color::title()));
        painter.drawText(rect(), Qt::AlignCenter, m_button->text());
    }

private:
    ChapterFeedbackButton* m_button;
};

ChapterFeedbackButton::ChapterFeedbackButton(QWidget* parent)
    : QAbstractButton(parent), m_backgroundView(new BackgroundView(this)),
      m_titleView(new TitleView(this)) {
    setCursor(Qt::PointingHandCursor);
    // The shadow starts at shadowOpacity, which matches the default opacity of 1.
    LayerShadow::apply(this, UIConstants::shadowOffset, shadowOpacity);
}

void ChapterFeedbackButton::setOpacity(double opacity) {
    m_opacity = opacity;
    // The shadow fades in step with the button: at opacity 0.5 it is drawn at 0.075.
    LayerShadow::setOpacity(this, shadowOpacity * opacity);
    // At opacity zero or below, clicks pass through to whatever lies under the button, so a
    // faded-out button cannot be pressed; any opacity above zero takes clicks again.
    setAttribute(Qt::WA_TransparentForMouseEvents, opacity <= 0);
    m_backgroundView->update();
    m_titleView->update();
}

void ChapterFeedbackButton::setTitleScale(double scale) {
    m_titleScale = scale;
    m_titleView->update();
}

void ChapterFeedbackButton::paintEvent(QPaintEvent*) {
    // The children draw the circle and the title.
}

void ChapterFeedbackButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // The children are not in a layout, so each resize has to stretch both of them over the new
    // rectangle.
    m_backgroundView->setGeometry(rect());
    m_titleView->setGeometry(rect());
}

} // namespace quillo
