/*
 * Static helpers on plain QWidgets: an identifier kept as a dynamic property, and edge borders
 * made of filled children that follow the parent's size through an event filter. It also clears
 * children with deferred deletion, sizes labels and builds frameless, bar-less scroll areas.
 */
#include "gui/kit/View.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>

namespace quillo {

namespace {
constexpr const char* kIdentifierProperty = "identifier";

// One edge border: a filled child that re-places itself whenever its parent is resized.
class EdgeBorderView : public QWidget {
public:
    EdgeBorderView(QWidget* view, EdgeBorder::Edge edge, const QColor& color, double width)
        : QWidget(view), m_edge(edge), m_width(width) {
        // Clicks pass through a border to whatever lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, color);
        setPalette(p);
        // No layout manages the border, so it learns of its parent's resizes by filtering the
        // parent's events.
        view->installEventFilter(this);
        place();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        // Returning false lets every event, resizes included, go on to the parent.
        return false;
    }

private:
    void place() {
        // toAlignedRect rounds outward to whole pixels, so a fractional width still covers the
        // whole frame.
        setGeometry(EdgeBorder::frame(m_edge, parentWidget()->size(), m_width).toAlignedRect());
    }

    EdgeBorder::Edge m_edge;
    double m_width;
};
} // namespace

QVariant View::identifier(const QWidget* view) {
    return view->property(kIdentifierProperty);
}

void View::setIdentifier(QWidget* view, const QVariant& identifier) {
    view->setProperty(kIdentifierProperty, identifier);
}

void View::addBorderToEdge(QWidget* view, EdgeBorder::Edges edges, const QColor& color,
                           double width) {
    // Each call creates new children, so two calls for the same edge stack two borders.
    for (EdgeBorder::Edge edge : EdgeBorder::inOrder(edges))
        new EdgeBorderView(view, edge, color, width);
}

void View::removeAllSubviews(QWidget* view) {
    const auto children = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        child->hide();
        // Unparenting removes the child from the view at once, while deleteLater destroys it only
        // later.
        child->setParent(nullptr);
        child->deleteLater();
    }
}

void View::sizeToFitWithFixedWidth(QLabel* label, int width) {
    label->setWordWrap(true);
    // Wrapping is switched on first so that heightForWidth measures wrapped lines.
    label->setGeometry(label->x(), label->y(), width, label->heightForWidth(width));
}

QScrollArea* View::clearScrollArea(QWidget* content, bool fillsViewport, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // When on, the area stretches the content to the viewport; when off, the content keeps its own
    // size.
    area->setWidgetResizable(fillsViewport);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

} // namespace quillo
