/*
 * Each add call appends one record, and each apply walks the records in the order they were added.
 * Constraint records remember the last constant they handed on, so setConstant runs only when the
 * value changes. View records move the view for the page track and pass alpha and scale to the
 * AnimatableView side of the record.
 */
#include "gui/kit/KeyframeAnimator.h"

#include "gui/kit/AnimatableView.h"

#include <QWidget>

#include <cmath>

namespace quillo {

void KeyframeAnimator::addAnimations(AnimatableView* view, const ViewKeyframes& keyframes) {
    // The same view fills both pointers, so it can take page, alpha and scale tracks.
    m_views.push_back({view, view, keyframes});
}

void KeyframeAnimator::addPageAnimation(QWidget* view, const Keyframes& pages) {
    // The empty alpha and scale tracks and the null AnimatableView leave only the move.
    m_views.push_back({view, nullptr, {pages, {}, {}}});
}

void KeyframeAnimator::addConstraintMultiplierAnimation(const Keyframes& multipliers,
                                                        QWidget* reference,
                                                        std::function<void(double)> setConstant) {
    m_constraints.push_back({multipliers, reference, std::move(setConstant)});
}

bool KeyframeAnimator::applyConstraints(double time) {
    bool changed = false;
    for (ConstraintTrack& track : m_constraints) {
        // A reference that is gone, or an empty track, leaves the last constant in place.
        if (!track.reference || track.multipliers.isEmpty())
            continue;
        const QRect frame = track.reference->geometry();
        const double constant = Keyframes::multipliedConstant(track.multipliers.valueAt(time),
                                                              frame.top(), frame.height());
        // The first application always calls setConstant, even for 0. After that, only a changed
        // value reports true.
        if (track.applied && constant == track.lastConstant)
            continue;
        track.applied = true;
        track.lastConstant = constant;
        track.setConstant(constant);
        changed = true;
    }
    return changed;
}

void KeyframeAnimator::applyViews(double time, double pageWidth) {
    for (const ViewTracks& tracks : m_views) {
        QWidget* view = tracks.view;
        if (!view)
            continue;
        const ViewKeyframes& k = tracks.keyframes;
        if (!k.page.isEmpty()) {
            const double centre = Keyframes::pageCenterX(k.page.valueAt(time), pageWidth);
            // For example, a centre of 540 and a width of 101 give 489.5, which lround makes 490.
            view->move(int(std::lround(centre - view->width() / 2.0)), view->y());
        }
        if (AnimatableView* animatable = tracks.animatable) {
            if (!k.alpha.isEmpty())
                animatable->setAlpha(k.alpha.valueAt(time));
            if (!k.scale.isEmpty())
                animatable->setScale(k.scale.valueAt(time));
        }
    }
}

} // namespace quillo
