#include "gui/kit/LMRInfiniteFlowLayout.h"

#include "gui/kit/LMRCollectionView.h"

#include "core/style/CarouselSnapping.h"

namespace quillo {

QPointF LMRInfiniteFlowLayout::targetContentOffsetForProposedContentOffset(QPointF proposed,
                                                                           QPointF) const {
    const LMRCollectionView* view = collectionView();
    if (!view)
        return proposed;
    const QRectF bounds = view->bounds();
    return CarouselSnapping::infiniteFlowTargetOffset(layoutAttributesForElementsInRect(bounds),
                                                      proposed, bounds.width());
}

} // namespace quillo
