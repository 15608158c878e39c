/*
 * Builds the bottom bar of option cards: each option becomes a SelectionViewCollectionViewCell
 * whose click reports that option to the delegate by its position in the list. Card sizes come
 * from SelectionViewCollectionViewCell::sizeFor at the collection width, and flow() places them
 * with FlowLayoutGeometry. heightForWidth and placeCells run the same flow, so the height the
 * layout is told matches where the cards land. The constructor and setOptions both go through
 * reloadCells, which replaces every card and keeps the focus at the same position.
 */
#include "gui/player/SelectionOptionsView.h"

#include "gui/kit/Colors.h"
#include "gui/player/LayerShadow.h"
#include "gui/player/SelectionViewCollectionViewCell.h"

#include "core/constants/UIConstants.h"
#include "core/style/DeviceProfile.h"
#include "core/style/FlowLayoutGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillo {

namespace {

// The viewport is as tall as a double allows, so rows never run out of room downwards; only the
// width makes them wrap. Cards and rows are spaced alike.
FlowLayoutGeometry::Result flow(double collectionWidth, const QList<QSizeF>& sizes) {
    FlowLayoutGeometry::Parameters parameters;
    parameters.viewportSize = QSizeF(collectionWidth, std::numeric_limits<double>::max());
    parameters.minimumInteritemSpacing = SelectionOptionsView::cardSpacing;
    parameters.minimumLineSpacing = SelectionOptionsView::cardSpacing;
    return FlowLayoutGeometry::layout(parameters, sizes);
}
} // namespace

// The side margin is picked once, from the device width at construction: 390 is wider than 375 and
// gives 24, while 375 gives 16.
SelectionOptionsView::SelectionOptionsView(QList<LMRModuleElementSelectionOption> options,
                                           QWidget* parent)
    : QWidget(parent), m_options(std::move(options)),
      m_sideMargin(DeviceProfile::current().width() > narrowScreenWidth ? wideSideMargin
                                                                        : narrowSideMargin) {
    // A fixed vertical policy with height-for-width makes the layout ask heightForWidth for the
    // bar's height instead of stretching it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The shadow starts invisible; setShadowOpacity raises it.
    LayerShadow::apply(this, UIConstants::upwardShadowOffset, 0);
    reloadCells();
}

void SelectionOptionsView::setShadowOpacity(double opacity) {
    LayerShadow::setOpacity(this, opacity);
}

void SelectionOptionsView::setOptions(QList<LMRModuleElementSelectionOption> options) {
    m_options = std::move(options);
    reloadCells();
}

void SelectionOptionsView::reloadCells() {
    // A card may be reloaded from its own click: it goes once the click is over. The focus stays
    // on the card in the same place.
    qsizetype focusedIndex = -1;
    for (qsizetype index = 0; index < m_cells.size(); ++index) {
        // The position of the card for which hold() answers true is kept, so that handTo can pass
        // the focus to the new card at that position.
        if (m_heldFocus.hold(m_cells[index], this))
            focusedIndex = index;
        m_cells[index]->hide();
        m_cells[index]->deleteLater();
    }
    m_cells.clear();
    for (const LMRModuleElementSelectionOption& option : std::as_const(m_options)) {
        auto* cell = new SelectionViewCollectionViewCell(option.attributedString(), this);
        const qsizetype index = m_cells.size();
        // The lambda keeps the position, not the option, and checks it against m_options at click
        // time; a position past the list's end reports nothing.
        connect(cell, &QAbstractButton::clicked, this, [this, index] {
            SelectionOptionsViewDelegate* delegate = m_delegate.get();
            if (delegate && index < m_options.size())
                delegate->optionWasSelected(m_options[index]);
        });
        cell->show();
        m_cells.append(cell);
    }
    // value() answers nullptr for -1 or for a position the shorter new list lacks, so handTo then
    // gets no card.
    m_heldFocus.handTo(m_cells.value(focusedIndex));
    placeCells();
    // The number of rows may have changed, so the layout must ask heightForWidth again.
    updateGeometry();
}

double SelectionOptionsView::collectionWidth(double width) const {
    // Clamped at zero: a width of 20 with margins of 16 gives 0, not -12.
    return std::max(0.0, width - 2 * m_sideMargin);
}

QList<QSizeF> SelectionOptionsView::cellSizes(double collectionWidth) const {
    QList<QSizeF> sizes;
    for (const LMRModuleElementSelectionOption& option : m_options)
        sizes.append(
            SelectionViewCollectionViewCell::sizeFor(option.attributedString(), collectionWidth));
    return sizes;
}

int SelectionOptionsView::heightForWidth(int width) const {
    const double collection = collectionWidth(width);
    const double content = flow(collection, cellSizes(collection)).contentSize.height();
    // Both margins, the rows and the shadow's room, rounded up: with rows 100.5 high the bar is
    // ceil(132.5 + shadowSpace).
    return int(std::ceil(verticalMargin + content + LessonConstants::Output::shadowSpace +
                         verticalMargin));
}

QSize SelectionOptionsView::sizeHint() const {
    return {width(), heightForWidth(width())};
}

void SelectionOptionsView::placeCells() {
    const double collection = collectionWidth(width());
    const auto placed = flow(collection, cellSizes(collection));
    // Frames come in the collection's coordinates and are shifted by the margins; element.index
    // addresses m_cells, built in the same order as the sizes from m_options.
    for (const LayoutAttributes& element : placed.elements) {
        if (element.category == LayoutAttributes::Category::cell)
            m_cells[element.index]->setGeometry(
                element.frame.translated(m_sideMargin, verticalMargin).toAlignedRect());
    }
}

void SelectionOptionsView::wiggleOptions() {
    for (SelectionViewCollectionViewCell* cell : std::as_const(m_cells)) {
        // Hidden cards are left still.
        if (cell->isVisible())
            cell->wiggle();
    }
}

void SelectionOptionsView::resizeEvent(QResizeEvent*) {
    // A new width reflows the cards; the bar's height is left to heightForWidth.
    placeCells();
}

void SelectionOptionsView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Colors::qcolor(Color::background()));
}

} // namespace quillo
