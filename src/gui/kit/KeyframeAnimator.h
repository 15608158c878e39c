#pragma once

#include "core/style/Keyframes.h"

#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace quillo {

class AnimatableView;

// Applies keyframe tracks (Keyframes) to views for a time, on a paging surface whose pages are
// pageWidth wide. The animator holds its views weakly: a view that is gone is skipped.
//
//   page track   moves the view so that its centre x (in its parent, the content) is on the
//                centre of the page the track gives; its y stays the layout's;
//   alpha, scale set on AnimatableViews, which draw them without a layout change;
//   constraint-multiplier track  hands setConstant the multiplier times (the reference view's top
//                + half its height); the owner stores it and lays out again.
class KeyframeAnimator {
public:
    // An empty track leaves its property alone.
    void addAnimations(AnimatableView* view, const ViewKeyframes& keyframes);
    void addPageAnimation(QWidget* view, const Keyframes& pages);
    void addConstraintMultiplierAnimation(const Keyframes& multipliers, QWidget* reference,
                                          std::function<void(double constant)> setConstant);

    // Sets every constraint-multiplier track to the time; true when a constant changed, so that
    // the owner lays the views out before applyViews().
    bool applyConstraints(double time);
    // Sets every page, alpha and scale track to the time.
    void applyViews(double time, double pageWidth);

private:
    struct ViewTracks {
        QPointer<QWidget> view;
        // Null for a view that only moves.
        QPointer<AnimatableView> animatable;
        ViewKeyframes keyframes;
    };
    struct ConstraintTrack {
        Keyframes multipliers;
        QPointer<QWidget> reference;
        std::function<void(double)> setConstant;
        double lastConstant = 0;
        bool applied = false;
    };

    std::vector<ViewTracks> m_views;
    std::vector<ConstraintTrack> m_constraints;
};

} // namespace quillo
