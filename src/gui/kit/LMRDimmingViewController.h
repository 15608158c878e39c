#pragma once

#include "gui/kit/LMRViewController.h"

#include "core/style/Color.h"
#include "core/style/Font.h"

class QLabel;
class QPushButton;

namespace quillo {

// The base of the small modal screens (alerts, the share sheet, the compose card): it dims the
// whole window and shows a white card with rounded corners, centred or along the bottom edge,
// and presents and dismisses with a cross-dissolve, in the custom style: the screen beneath stays
// on screen. Presented as a popover instead, it is the card alone, outlined, and nothing is
// dimmed. Its text buttons' focus ring lies inside them, following the card's corners.
// Subclasses fill card() in their loadView() after calling this one's.
class LMRDimmingViewController : public LMRViewController {
    Q_OBJECT
public:
    static constexpr double dimAlpha = 0.4;
    static constexpr int cardCornerRadius = 12;
    static constexpr int edgeMargin = 16;
    static constexpr int buttonPadding = 10;
    static constexpr int hairlineWidth = 1;

    enum class CardPlacement { centred, bottom };

    explicit LMRDimmingViewController(CardPlacement placement, QWidget* parent = nullptr);

    QWidget* card() const { return m_card; }

protected:
    // A centred plain-text label that wraps.
    static QLabel* plainLabel(const QString& text, const Font& font, const Color& color,
                              QWidget* parent);
    // A flat button in the application colour with a hairline along its top, ringed while it has
    // the focus.
    static QPushButton* textButton(const QString& title, const Font& font, QWidget* parent);

    // The card's width where the window has room for it inside the margins; in a narrower window
    // the card is as wide as that room.
    void setCardWidth(int width);

    void loadView() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void pressedOutsidePopover() override;
    // A press outside the card: on the dimmed area, or beside the popover; nothing by default.
    virtual void dimmingTapped();

private:
    bool isPopover() const;

    CardPlacement m_placement;
    QWidget* m_card = nullptr;
};

} // namespace quillo
