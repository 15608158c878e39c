#pragma once

#include "gui/kit/ButtonContentLayout.h"
#include "gui/kit/FocusRing.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPainterPath>

#include <functional>

namespace quillo {

// A button with a title, an optional image beside it, title and background colours per state
// (normal, highlighted while pressed, disabled), rounded corners (all four, or only the top two)
// and an action block that runs on touch-down (press), not on release. QAbstractButton's signals
// work as usual, so a screen that wants the action on release connects clicked() instead.
//
// Starting values: clear background, content insets 2.5 at top and bottom, corners rounded by 4
// while cornerRadius() reads 0 until set, title colour white, highlighted and disabled titles
// white at 20 % opacity, title font GothamRounded-Medium 16 on the 568-point phone class and 18
// elsewhere. A state without a background colour of its own shows the normal one.
//
// The platform's class-level constructors buttonWithTitle:action: and buttonWithTitle:image:action:
// are the constructors. The one-point colour images the platform uses as state backgrounds are
// drawn here as plain fills of the colours.
class LMRButton : public QAbstractButton, public FocusRing::Shape {
    Q_OBJECT
public:
    using Action = std::function<void(LMRButton*)>;

    static constexpr double defaultLayerCornerRadius = 4;
    static constexpr double verticalContentInset = 2.5;
    static constexpr double smallPhoneFontSize = 16;
    static constexpr double fontSize = 18;
    static constexpr double dimmedTitleAlpha = 0.2;

    explicit LMRButton(QWidget* parent = nullptr);
    LMRButton(const QString& title, Action action, QWidget* parent = nullptr);
    LMRButton(const QString& title, const QImage& image, Action action, QWidget* parent = nullptr);

    const Action& buttonAction() const { return m_action; }
    void setButtonAction(Action action) { m_action = std::move(action); }
    QString buttonTitle() const { return m_title; }
    void setButtonTitle(const QString& title);
    // Shown in every state; its device pixel ratio gives its size in points.
    QImage buttonImage() const { return m_image; }
    void setButtonImage(const QImage& image);

    // The colours last set through each setter. Setting the normal title colour applies it to all
    // three states, so set it before the other two.
    QColor titleNormalColor() const { return m_titleNormalColor; }
    void setTitleNormalColor(const QColor& color);
    QColor titleHighlightColor() const { return m_titleHighlightColor; }
    void setTitleHighlightColor(const QColor& color);
    QColor titleDisabledColor() const { return m_titleDisabledColor; }
    void setTitleDisabledColor(const QColor& color);
    // The colour shown as the title now, for the current state.
    QColor currentTitleColor() const;

    // An invalid colour is none.
    QColor backgroundNormalColor() const { return m_backgroundNormalColor; }
    void setBackgroundNormalColor(const QColor& color);
    QColor backgroundHighlightColor() const { return m_backgroundHighlightColor; }
    void setBackgroundHighlightColor(const QColor& color);
    QColor backgroundDisabledColor() const { return m_backgroundDisabledColor; }
    void setBackgroundDisabledColor(const QColor& color);
    QColor currentBackgroundColor() const;

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    // With cornerOnlyOnTop, the button is also clipped to a shape whose top corners only are
    // rounded by topEdgesCornerRadius.
    double topEdgesCornerRadius() const { return m_topEdgesCornerRadius; }
    void setTopEdgesCornerRadius(double radius);
    bool cornerOnlyOnTop() const { return m_cornerOnlyOnTop; }
    void setCornerOnlyOnTop(bool onlyOnTop);

    QMarginsF contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const QMarginsF& insets);
    // Set from what the button shows (see ButtonContentLayout::insets) until a screen sets them
    // exactly; exact insets stay through later title and image changes.
    ButtonContentLayout::Insets imageAndTitleInsets() const { return m_insets; }
    void setImageAndTitleInsets(const ButtonContentLayout::Insets& insets);

    QSize sizeHint() const override;
    // Around the button, following its corners.
    FocusRing::Outline focusRingOutline() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The outline everything is clipped to: the rounded corners, and the top-only shape.
    QPainterPath clipPath() const;

private:
    void updateButtonAndImageInsets();
    void handleButtonaction();

    Action m_action;
    QString m_title;
    QImage m_image;
    QColor m_titleNormalColor = Qt::white;
    QColor m_titleHighlightColor;
    QColor m_titleDisabledColor;
    // Applied per state: normal, highlighted, disabled.
    QColor m_stateTitleColors[3];
    QColor m_backgroundNormalColor;
    QColor m_backgroundHighlightColor;
    QColor m_backgroundDisabledColor;
    double m_cornerRadius = 0;
    double m_layerCornerRadius = defaultLayerCornerRadius;
    double m_topEdgesCornerRadius = 0;
    bool m_cornerOnlyOnTop = false;
    QMarginsF m_contentInsets{0, verticalContentInset, 0, verticalContentInset};
    ButtonContentLayout::Insets m_insets;
    bool m_insetsAreExact = false;
};

} // namespace quillo
