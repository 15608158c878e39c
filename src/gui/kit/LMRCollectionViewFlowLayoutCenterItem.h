#pragma once

#include "gui/kit/LMRCollectionViewFlowLayout.h"

namespace quillo {

// The course cards' layout: a finished scroll comes to rest with the cell nearest to the middle of
// the proposed visible area centred; only cells count (CarouselSnapping::centerItemTargetOffset
// over the elements in the collection view's current bounds). With no cell in view, or outside a
// collection view, the proposed offset stays.
class LMRCollectionViewFlowLayoutCenterItem : public LMRCollectionViewFlowLayout {
    Q_OBJECT
public:
    using LMRCollectionViewFlowLayout::LMRCollectionViewFlowLayout;

    QPointF targetContentOffsetForProposedContentOffset(QPointF proposedContentOffset,
                                                        QPointF velocity) const override;
};

} // namespace quillo
