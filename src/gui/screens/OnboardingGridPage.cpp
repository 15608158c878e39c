/*
 * Lays out a heading over a flow-layout grid and reports each tile's click to the subclass by its
 * index. Layout runs in two passes through OnboardingQuestionLayout::gridPageFrames: first without
 * a content height, to learn the grid's width, then with the height the flow layout measures at
 * that width. With no tiles the second pass also gets no height. It reruns on every resize and
 * each time the tiles are replaced.
 */
#include "gui/screens/OnboardingGridPage.h"

#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"
#include "gui/screens/OnboardingLabels.h"

#include "core/constants/UIConstants.h"
#include "core/platform/Localization.h"

#include <QAbstractButton>
#include <QLabel>

namespace quillo {

OnboardingGridPage::OnboardingGridPage(const QString& titleKey,
                                       const OnboardingQuestionLayout::GridPage& page,
                                       QWidget* parent)
    : QWidget(parent), m_page(page),
      m_titleLabel(OnboardingLabels::questionLabel(QStringLiteral("questionTitle"),
                                                   Localization::localizedString(titleKey), this)) {
    auto* layout = new LMRCollectionViewFlowLayout;
    // The same spacing goes between tiles in a row and between rows.
    layout->setMinimumInteritemSpacing(page.itemSpacing);
    layout->setMinimumLineSpacing(page.itemSpacing);
    m_collectionView = new LMRCollectionView(layout, this);
    m_collectionView->setObjectName(QStringLiteral("questionGrid"));
}

void OnboardingGridPage::setTiles(const QList<QAbstractButton*>& tiles) {
    // The previous tiles are deleted here, and their click connections go with them.
    qDeleteAll(m_tiles);
    m_tiles = tiles;
    for (qsizetype index = 0; index < tiles.size(); ++index) {
        m_collectionView->addCell(tiles[index]);
        // The index is captured by value, so each tile reports its position in this list; that
        // stays right because setTiles always replaces the whole list.
        connect(tiles[index], &QAbstractButton::clicked, this,
                [this, index] { tileClicked(index); });
    }
    layoutContent();
}

// By default the tiles keep their own size whatever the grid's width.
void OnboardingGridPage::prepareTiles(double) {}

void OnboardingGridPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void OnboardingGridPage::layoutContent() {
    const double titleHeight =
        OnboardingLabels::textHeight(m_titleLabel, UIConstants::contentWidth());
    // The grid's width does not depend on its height: place it once for the width, measure its
    // rows, then give it their height.
    const QSizeF view(size());
    const auto unmeasured =
        OnboardingQuestionLayout::gridPageFrames(m_page, view, titleHeight, std::nullopt);
    std::optional<double> contentHeight;
    // With no tiles, contentHeight stays empty and gridPageFrames chooses the grid's height
    // itself.
    if (!m_tiles.isEmpty()) {
        // Tiles sized by the grid's width must take it before measuring, or the rows would be
        // measured with their old sizes.
        prepareTiles(unmeasured.grid.width());
        LMRCollectionViewFlowLayout* layout = m_collectionView->collectionViewLayout();
        layout->setViewportSize(unmeasured.grid.size());
        contentHeight = layout->collectionViewContentSize().height();
    }
    const auto frames =
        OnboardingQuestionLayout::gridPageFrames(m_page, view, titleHeight, contentHeight);
    m_titleLabel->setGeometry(frames.title.toRect());
    m_collectionView->setGeometry(frames.grid.toRect());
}

} // namespace quillo
