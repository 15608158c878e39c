/*
 * Snaps a finished scroll by passing CarouselSnapping the elements of the last layout pass within
 * the collection view's current bounds, the proposed offset and the bounds' width; without a
 * collection view the proposed offset is returned unchanged.
 */
#include "gui/kit/LMRCollectionViewFlowLayoutCenterItem.h"

#include "gui/kit/LMRCollectionView.h"

#include "core/style/CarouselSnapping.h"

namespace quillo {

QPointF
LMRCollectionViewFlowLayoutCenterItem::targetContentOffsetForProposedContentOffset(QPointF proposed,
                                                                                   QPointF) const {
    const LMRCollectionView* view = collectionView();
    if (!view)
        return proposed;
    const QRectF bounds = view->bounds();
    return CarouselSnapping::centerItemTargetOffset(layoutAttributesForElementsInRect(bounds),
                                                    proposed, bounds.width());
}

} // namespace quillo
