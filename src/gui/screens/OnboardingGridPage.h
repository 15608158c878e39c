#pragma once

#include "core/app/OnboardingQuestionLayout.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace quillo {

class LMRCollectionView;

// A question page of the onboarding that asks with a heading over a grid of tiles: the goal page
// and the course selection page. The grid's rows are centred; it is as high as its rows (300
// while it has no tile) and scrolls when they do not fit. The page tells its subclass which tile
// was clicked (tileClicked), with Space or Return as with the mouse.
//
// Object names for tests: "questionTitle", "questionGrid".
class OnboardingGridPage : public QWidget {
    Q_OBJECT
public:
    QLabel* titleLabel() const { return m_titleLabel; }
    LMRCollectionView* collectionView() const { return m_collectionView; }
    double itemSpacing() const { return m_page.itemSpacing; }

protected:
    OnboardingGridPage(const QString& titleKey, const OnboardingQuestionLayout::GridPage& page,
                       QWidget* parent);

    // Puts these tiles in the grid in place of those it had (which are deleted), in order.
    void setTiles(const QList<QAbstractButton*>& tiles);
    const QList<QAbstractButton*>& tiles() const { return m_tiles; }
    virtual void tileClicked(qsizetype index) = 0;
    // Before the grid is measured: tiles whose size follows the grid's width take it here.
    virtual void prepareTiles(double gridWidth);
    void layoutContent();

    void resizeEvent(QResizeEvent* event) override;

private:
    OnboardingQuestionLayout::GridPage m_page;
    QLabel* m_titleLabel;
    LMRCollectionView* m_collectionView;
    QList<QAbstractButton*> m_tiles;
};

} // namespace quillo
