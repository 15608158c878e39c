#pragma once

#include "core/style/EdgeBorder.h"

#include <QColor>
#include <QVariant>

class QLabel;
class QScrollArea;
class QWidget;

namespace quillo {

// View helpers.
//
// Mapping of the platform extensions this class stands for:
//   UIView(Tavo)   -> identifier, setIdentifier, addBorderToEdge
//   UIView(Quillo) -> removeAllSubviews
//   UILabel(Tavo)  -> sizeToFitWithFixedWidth
class View {
public:
    // Any value kept with the view (a copy), absent (invalid) by default.
    static QVariant identifier(const QWidget* view);
    static void setIdentifier(QWidget* view, const QVariant& identifier);

    // Adds one plain child of the colour per chosen edge, in the order top, left, bottom, right;
    // each stays along its edge as the view is resized. Earlier borders stay.
    static void addBorderToEdge(QWidget* view, EdgeBorder::Edges edges, const QColor& color,
                                double width);

    // Takes every child widget out of the view at once; they are deleted when control returns to
    // the event loop, so a child may call this from its own signal.
    static void removeAllSubviews(QWidget* view);

    // Lets the label wrap onto any number of lines and gives it exactly `width` and the height its
    // text needs at that width, keeping its position.
    static void sizeToFitWithFixedWidth(QLabel* label, int width);

    // A scroll area for a screen's content, over the screen's own background: no frame and no
    // scroll bars (the wheel, a touchpad and the focus moving with Tab scroll it). With
    // `fillsViewport` the content is at least as large as the viewport; otherwise it keeps the
    // size it is given.
    static QScrollArea* clearScrollArea(QWidget* content, bool fillsViewport,
                                        QWidget* parent = nullptr);
};

} // namespace quillo
