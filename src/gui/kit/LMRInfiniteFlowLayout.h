#pragma once

#include "gui/kit/LMRCollectionViewFlowLayout.h"

namespace quillo {

// The featured carousel's layout: a finished scroll comes to rest with the element nearest to the
// middle of the proposed visible area centred (CarouselSnapping::infiniteFlowTargetOffset over the
// elements in the collection view's current bounds). With no element in view, or outside a
// collection view, the proposed offset stays.
class LMRInfiniteFlowLayout : public LMRCollectionViewFlowLayout {
    Q_OBJECT
public:
    using LMRCollectionViewFlowLayout::LMRCollectionViewFlowLayout;

    QPointF targetContentOffsetForProposedContentOffset(QPointF proposedContentOffset,
                                                        QPointF velocity) const override;
};

} // namespace quillo
