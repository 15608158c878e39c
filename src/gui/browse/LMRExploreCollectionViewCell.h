#pragma once

#include "gui/kit/TappableCell.h"
#include "gui/kit/WeakDelegate.h"

#include "core/style/DeviceProfile.h"
#include "core/style/EdgeBorder.h"

#include <QLabel>
#include <QPointer>

namespace quillo {

class LMRBorderedButton;

// The receiver of a tile's sibling-application button.
class LMRExploreCollectionViewCellDelegate {
public:
    virtual ~LMRExploreCollectionViewCellDelegate() = default;
    virtual void openTavo() = 0;
    virtual void downloadTavo() = 0;
};

// A course's tile in the explore grid: its icon, difficulty and title, and at the right end at
// most one of a checkmark, a coming-soon label or the sibling application's button, which the
// explore screen adds as it fills the tile. Only a selectable tile is a button: a press highlights
// it, and a click, Space or Return reports clicked(); thin borders line the edges the screen asks
// for, each set replacing the last.
//
// Object names for tests: "exploreTileIcon", "exploreTileDifficulty", "exploreTileName",
// "checkmarkIcon", "comingSoonView", "openTavoButton".
class LMRExploreCollectionViewCell : public TappableCell {
    Q_OBJECT
public:
    static constexpr int iconLeft = 16;
    static constexpr int labelSpacing = 16;
    static constexpr int accessoryRight = 22;
    static constexpr int buttonRight = 16;
    static constexpr int checkmarkSize = 16;
    static constexpr double buttonCornerRadius = 4;
    static constexpr double buttonBorderWidth = 2;
    static constexpr double buttonFontSize = 11;
    static constexpr double buttonContentInset = 6;
    // The smallest a course's name is shrunk to fit its room.
    static constexpr int minimumNamePixelSize = 16;

    explicit LMRExploreCollectionViewCell(QWidget* parent = nullptr);

    // Set only on tiles that show the button; held weakly.
    LMRExploreCollectionViewCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LMRExploreCollectionViewCellDelegate* delegate) { m_delegate.set(delegate); }

    QLabel* icon() const { return m_icon; }
    QLabel* difficultyLabel() const { return m_difficultyLabel; }
    QLabel* tutorialNameLabel() const { return m_tutorialNameLabel; }
    // Present only while the tile shows them.
    QLabel* checkmarkIcon() const { return m_checkmarkIcon; }
    QWidget* comingSoonView() const { return m_comingSoonView; }
    // Made with the tile; in it only after showOpenTavoButton().
    LMRBorderedButton* openTavoButton() const { return m_openTavoButton; }

    void setIconImage(const QString& imageName);
    void showCheckmark();
    // Takes the view; it keeps its own size.
    void showComingSoonView(QWidget* view);
    // Titles the button for the current installation state and shows it.
    void showOpenTavoButton();
    // The button's action: open when the sibling application can be opened now, else download.
    void openOrDownloadTavo();
    // Each passes the same request on to the delegate, when one is set.
    void openTavo();
    void downloadTavo();

    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    bool isHighlighted() const { return isDown(); }
    EdgeBorder::Edges borderEdges() const { return m_borderEdges; }
    void setBorderEdges(EdgeBorder::Edges edges);

    // Clears the delegate, takes the button out and drops the checkmark and the coming-soon view.
    void prepareForReuse();

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutContent();

    WeakDelegate<LMRExploreCollectionViewCellDelegate> m_delegate;
    QLabel* m_icon;
    QLabel* m_difficultyLabel;
    QLabel* m_tutorialNameLabel;
    QPointer<QLabel> m_checkmarkIcon;
    QPointer<QWidget> m_comingSoonView;
    LMRBorderedButton* m_openTavoButton;
    bool m_selectable = false;
    EdgeBorder::Edges m_borderEdges;
};

} // namespace quillo
