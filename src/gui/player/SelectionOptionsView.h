#pragma once

#include "gui/kit/HeldFocus.h"
#include "gui/kit/WeakDelegate.h"

#include "core/content/LMRModuleElementSelectionOption.h"

#include <QList>
#include <QWidget>

namespace quillo {

class SelectionViewCollectionViewCell;

// Hears which option card of an inline selection was chosen.
class SelectionOptionsViewDelegate {
public:
    virtual ~SelectionOptionsViewDelegate() = default;
    virtual void optionWasSelected(const LMRModuleElementSelectionOption& option) = 0;
};

// The bottom bar of an inline selection: the options as white cards in centred, wrapping rows
// (FlowLayoutGeometry) on the lesson's grey. The bar is as high as its rows of cards, the
// shadow's room and its margins, and casts its shadow upwards over the column. A click on a card
// reports that option to the delegate (held weakly).
class SelectionOptionsView : public QWidget {
    Q_OBJECT
public:
    static constexpr double verticalMargin = 16;
    static constexpr double narrowSideMargin = 16;
    static constexpr double wideSideMargin = 24;
    // Screens wider than this get the wide side margins.
    static constexpr double narrowScreenWidth = 375;
    static constexpr double cardSpacing = 10;

    explicit SelectionOptionsView(QList<LMRModuleElementSelectionOption> options,
                                  QWidget* parent = nullptr);

    SelectionOptionsViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SelectionOptionsViewDelegate* delegate) { m_delegate.set(delegate); }

    const QList<LMRModuleElementSelectionOption>& options() const { return m_options; }
    // Replaces the options and makes their cards anew.
    void setOptions(QList<LMRModuleElementSelectionOption> options);
    QList<SelectionViewCollectionViewCell*> cells() const { return m_cells; }

    // Shakes every card on screen.
    void wiggleOptions();

    // 0 for none; the lesson screen shows 0.15 while content lies below the bar.
    void setShadowOpacity(double opacity);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadCells();
    void placeCells();
    // The width the cards' rows may take.
    double collectionWidth(double width) const;
    QList<QSizeF> cellSizes(double collectionWidth) const;

    WeakDelegate<SelectionOptionsViewDelegate> m_delegate;
    QList<LMRModuleElementSelectionOption> m_options;
    QList<SelectionViewCollectionViewCell*> m_cells;
    HeldFocus m_heldFocus;
    double m_sideMargin;
};

} // namespace quillo
