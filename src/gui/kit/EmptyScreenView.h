#pragma once

#include "gui/kit/FittingLabel.h"
#include "gui/kit/WeakDelegate.h"

#include <QWidget>

class QLabel;

namespace quillo {

class LMRBorderedButton;

class EmptyScreenViewDelegate {
public:
    virtual ~EmptyScreenViewDelegate() = default;
    virtual void buttonWasPressed() = 0;
};

// What a screen shows in place of content it cannot show: an illustration, a one-line title, a
// multi-line subtitle and an outlined button, stacked and centred in the space the owner gives
// the view. The owner fills in the image, the texts and the button title, sets the delegate
// (held weakly) and shows or hides the whole view; a click on the button sends
// buttonWasPressed() to the delegate. A subtitle word wider than the view shrinks the subtitle's
// font until it fits, down to half its size. Nothing here depends on the device class.
//
// Object names for tests: "emptyImage", "emptyTitle", "emptySubtitle", "emptyButton".
class EmptyScreenView : public QWidget {
    Q_OBJECT
public:
    // The platform's default layout margin, kept around the stack and inside it.
    static constexpr int margin = 8;
    static constexpr int titleSpacing = 48;
    static constexpr int subtitleSpacing = 16;
    static constexpr int buttonSpacing = 28;
    static constexpr int buttonHeight = 40;
    static constexpr int buttonSideInset = 20;
    static constexpr double buttonBorderWidth = 2;
    static constexpr double titleFontSize = 20;
    static constexpr double subtitleFontSize = 16;
    static constexpr int subtitleMinimumFontSize = 8;
    static constexpr double buttonFontSize = 16;

    explicit EmptyScreenView(QWidget* parent = nullptr);

    EmptyScreenViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(EmptyScreenViewDelegate* delegate) { m_delegate.set(delegate); }
    // The illustration keeps its own size: set a pixmap on it.
    QLabel* imageView() const { return m_imageView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    FittingLabel* subtitleLabel() const { return m_subtitleLabel; }
    LMRBorderedButton* button() const { return m_button; }

private:
    void buttonPressed();

    WeakDelegate<EmptyScreenViewDelegate> m_delegate;
    QLabel* m_imageView;
    QLabel* m_titleLabel;
    FittingLabel* m_subtitleLabel;
    LMRBorderedButton* m_button;
};

} // namespace quillo
