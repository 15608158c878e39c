/*
 * Implements a sectioned table on a QScrollArea. A Content widget holds every header, cell and
 * footer as its children. A Separators widget draws lines over the rows, and Fade widgets fade out
 * pictures after animated reloads. The data source supplies views and heights. Rebuilding a
 * section first puts its old views into pools keyed by reuse identifier, and dequeue hands pooled
 * views back before calling the registered factories. layoutContent stacks the views by their
 * stored heights and sets the content size, scroll range and separator lines. Geometry queries
 * recompute from those same heights. Keyboard focus in a rebuilt section is handed to the view now
 * in the same place, and cell clicks are mapped back to index paths for the data source.
 */
#include "gui/browse/LMRTableView.h"

#include "core/app/TableScrolling.h"
#include "gui/kit/AnimationDurations.h"
#include "gui/kit/KeyboardFocus.h"

#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillo {

// Headers and footers stay out of the Tab order, and the cursor is reset to the one inherited from
// the parent.
LMRTableViewHeaderFooterView::LMRTableViewHeaderFooterView(QWidget* parent) : TappableCell(parent) {
    setFocusPolicy(Qt::NoFocus);
    unsetCursor();
}

void LMRTableViewCell::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void LMRTableViewCell::setSelectedBackgroundColor(const std::optional<QColor>& color) {
    m_selectedBackground = color;
    update();
}

void LMRTableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool marked = isDown() || KeyboardFocus::showsRing(this);
    // The selected colour is used only while pressed or showing the keyboard ring, and only if one
    // is set.
    painter.fillRect(rect(), marked && m_selectedBackground ? *m_selectedBackground : m_background);
}

// Holds the views.
class LMRTableView::Content : public QWidget {
public:
    explicit Content(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("tableContent"));
        // Filling the background lets the colour set by setBackgroundColor show in any gaps
        // between views.
        setAutoFillBackground(true);
    }
};

// The separator lines, over the rows; clicks go through to the content.
class LMRTableView::Separators : public QWidget {
public:
    // As a child of the content, the separators scroll with the rows. They stay hidden until
    // layoutContent finds a valid colour.
    explicit Separators(QWidget* content) : QWidget(content) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    QColor color;
    QList<QLine> lines;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(color, 1));
        painter.drawLines(lines);
    }
};

namespace {
// reloadRowsAtIndexPaths finds running row fades by this object name.
const QString fadeName = QStringLiteral("rowAnimation");
}

// The picture of what an animated reload replaced, over the views it covers, fading out; clicks
// go through to the rows beneath.
class LMRTableView::Fade : public QWidget {
public:
    // The geometry is in the parent's coordinates. The fade animates from 1 to 0, and the widget
    // deletes itself when it finishes.
    Fade(QWidget* parent, QPixmap picture, const QRect& geometry)
        : QWidget(parent), m_picture(std::move(picture)) {
        setObjectName(fadeName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(geometry);
        auto* animation = new QVariantAnimation(this);
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        animation->setDuration(AnimationDurations::fromSeconds(rowAnimationDuration));
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_opacity = value.toDouble();
            update();
        });
        connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
        show();
        // Raising keeps the picture above the freshly built views.
        raise();
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    double m_opacity = 1;
};

LMRTableView::LMRTableView(QWidget* parent, Style style)
    : QScrollArea(parent), m_style(style), m_content(new Content(this)),
      m_separators(new Separators(m_content)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is not resized by the scroll area, because layoutContent sets its size. The
    // vertical scroll bar is hidden but still holds the offset.
    setWidgetResizable(false);
    setWidget(m_content);
    // Tab goes to the rows, not to the table around them, which shows no focus.
    setFocusPolicy(Qt::NoFocus);
}

// Laying out again recomputes the lines and their visibility; an invalid colour hides them.
void LMRTableView::setSeparatorColor(const QColor& color) {
    m_separators->color = color;
    layoutContent();
}

void LMRTableView::setSeparatorInset(int inset) {
    m_separatorInset = inset;
    layoutContent();
}

void LMRTableView::setBackgroundColor(const QColor& color) {
    // Both the content and the viewport are filled, so the area below short content gets the
    // colour too.
    for (QWidget* widget : {static_cast<QWidget*>(m_content), viewport()}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, color);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

LMRTableViewCell* LMRTableView::dequeueReusableCell(const QString& identifier) {
    return dequeue(m_reusableCells, m_cellFactories, identifier);
}

LMRTableViewHeaderFooterView*
LMRTableView::dequeueReusableHeaderFooterView(const QString& identifier) {
    return dequeue(m_reusableHeaders, m_headerFactories, identifier);
}

// Pooled views are held through QPointers, so views deleted in the meantime read null and are
// skipped. The last view pooled is the first handed out, and only reused views get
// prepareForReuse. With no pooled view and no factory for the identifier, the result is nullptr. A
// new view is created under the content and stamped with the identifier, which also becomes its
// object name if it has none.
template <typename View>
View* LMRTableView::dequeue(QHash<QString, QList<QPointer<QWidget>>>& pool,
                            const QHash<QString, std::function<View*(QWidget*)>>& factories,
                            const QString& identifier) {
    auto& kept = pool[identifier];
    while (!kept.isEmpty()) {
        // static_cast is used because enqueue picks the pool by kind: cells go to one pool,
        // headers and footers to the other.
        if (auto* view = static_cast<View*>(kept.takeLast().data())) {
            view->prepareForReuse();
            return view;
        }
    }
    const auto factory = factories.find(identifier);
    if (factory == factories.end())
        return nullptr;
    View* view = (*factory)(m_content);
    view->m_reuseIdentifier = identifier;
    if (view->objectName().isEmpty())
        view->setObjectName(identifier);
    return view;
}

// A null view is ignored. A view without an identifier is deleted later, not pooled.
void LMRTableView::enqueue(QWidget* view, const QString& identifier) {
    if (!view)
        return;
    view->hide();
    if (identifier.isEmpty()) {
        view->deleteLater();
        return;
    }
    auto& pool = qobject_cast<LMRTableViewCell*>(view) ? m_reusableCells : m_reusableHeaders;
    pool[identifier].append(view);
}

// Sections beyond the new count have all their views pooled. With no data source the count is 0,
// so every section goes. Each remaining section then pools its own views and is asked for again.
void LMRTableView::reloadData() {
    const qsizetype count =
        m_dataSource.get() ? m_dataSource.get()->numberOfSectionsInTableView(this) : 0;
    while (m_sections.size() > count) {
        const Section gone = m_sections.takeLast();
        for (const auto& cell : gone.cells)
            enqueue(cell, cell ? cell->reuseIdentifier() : QString());
        enqueue(gone.header, gone.header ? gone.header->reuseIdentifier() : QString());
        enqueue(gone.footer, gone.footer ? gone.footer->reuseIdentifier() : QString());
    }
    // Growing adds empty sections, which reloadSection fills.
    m_sections.resize(count);
    for (qsizetype section = 0; section < count; ++section)
        reloadSection(section);
    layoutContent();
    orderFocusChain();
    handFocusBack();
}

void LMRTableView::reloadSections(const QList<qsizetype>& sections, RowAnimation animation) {
    // The picture is taken before the rebuild. An earlier fade that has already finished reads
    // null, so the delete does nothing.
    if (animation == RowAnimation::automatic && isVisible()) {
        // The picture taken now holds a fade still running, which it replaces.
        const QPixmap before = viewport()->grab();
        delete m_fade.data();
        m_fade = new Fade(viewport(), before, viewport()->rect());
    }
    for (qsizetype section : sections) {
        // Out-of-range sections are ignored, and the number of sections never changes here.
        if (section >= 0 && section < m_sections.size())
            reloadSection(section);
    }
    layoutContent();
    orderFocusChain();
    handFocusBack();
}

void LMRTableView::reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths,
                                          RowAnimation animation) {
    LMRTableViewDataSource* source = m_dataSource.get();
    if (!source)
        return;
    // The same cell object is kept: only its height is asked again and willDisplayCell run again.
    // Paths with no cell are skipped.
    for (const IndexPath& path : indexPaths) {
        LMRTableViewCell* cell = cellForRowAtIndexPath(path);
        if (!cell)
            continue;
        if (animation == RowAnimation::automatic && isVisible()) {
            const QRect row = rectForRowAtIndexPath(path);
            // The picture taken now holds a fade of the row still running, which it replaces.
            const QPixmap before = m_content->grab(row);
            // Deleting an older fade over the same rectangle keeps fades from piling up on one
            // row.
            for (QWidget* running :
                 m_content->findChildren<QWidget*>(fadeName, Qt::FindDirectChildrenOnly)) {
                if (running->geometry() == row)
                    delete running;
            }
            new Fade(m_content, before, row);
        }
        // The path is known valid here, because cellForRowAtIndexPath found a cell for it.
        m_sections[path.section].rowHeights[path.row] = source->heightForRowAtIndexPath(this, path);
        source->willDisplayCell(this, cell, path);
    }
    layoutContent();
}

void LMRTableView::reloadSection(qsizetype index) {
    const Section& section = m_sections[index];
    // The section's new view in the same place takes the focus back once laid out.
    if (m_heldFocus.hold(section.header, m_content))
        m_heldFocusPlace = {index, -1};
    for (qsizetype row = 0; row < section.cells.size(); ++row) {
        if (m_heldFocus.hold(section.cells[row], m_content))
            m_heldFocusPlace = {index, row};
    }
    rebuildSection(index);
}

void LMRTableView::handFocusBack() {
    if (!m_heldFocus.isHeld())
        return;
    const auto [section, row] = m_heldFocusPlace;
    // The view now at the recorded place gets the focus, which for a shorter section may be null.
    m_heldFocus.handTo(row < 0 ? static_cast<QWidget*>(headerViewForSection(section))
                               : cellForRowAtIndexPath({section, row}));
}

// Each section gives its header, then its cells, then its footer, with nulls removed. This order
// becomes the Tab order and the order of Up and Down stepping.
QList<QWidget*> LMRTableView::views() const {
    QList<QWidget*> views;
    for (const Section& section : m_sections) {
        views.append(section.header);
        for (const auto& cell : section.cells)
            views.append(cell);
        views.append(section.footer);
    }
    views.removeAll(nullptr);
    return views;
}

void LMRTableView::orderFocusChain() {
    KeyboardFocus::orderFocusChain(m_content, views());
}

void LMRTableView::rebuildSection(qsizetype index) {
    Section& section = m_sections[index];
    // In reverse, so that the section's own views are the first handed out again.
    for (auto cell = section.cells.crbegin(); cell != section.cells.crend(); ++cell)
        enqueue(*cell, *cell ? (*cell)->reuseIdentifier() : QString());
    enqueue(section.header, section.header ? section.header->reuseIdentifier() : QString());
    enqueue(section.footer, section.footer ? section.footer->reuseIdentifier() : QString());
    section = Section();
    LMRTableViewDataSource* source = m_dataSource.get();
    // Without a data source, the section is left empty.
    if (!source)
        return;
    section.header = source->viewForHeaderInSection(this, index);
    section.headerHeight = source->heightForHeaderInSection(this, index);
    adopt(section.header);
    const qsizetype rows = source->numberOfRowsInSection(this, index);
    for (qsizetype row = 0; row < rows; ++row) {
        const IndexPath path{index, row};
        LMRTableViewCell* cell = source->cellForRowAtIndexPath(this, path);
        // Null cells are kept as placeholders, so row indices stay aligned with their heights.
        section.cells.append(cell);
        section.rowHeights.append(source->heightForRowAtIndexPath(this, path));
        if (!cell)
            continue;
        adopt(cell);
        // UniqueConnection stops a reused cell from being connected twice, so one click selects
        // once.
        connect(cell, &QAbstractButton::clicked, this, &LMRTableView::cellClicked,
                Qt::UniqueConnection);
        source->willDisplayCell(this, cell, path);
    }
    section.footer = source->viewForFooterInSection(this, index);
    section.footerHeight = source->heightForFooterInSection(this, index);
    adopt(section.footer);
}

void LMRTableView::adopt(QWidget* view) {
    // Reparenting hides a widget; layoutContent shows it again.
    if (view && view->parentWidget() != m_content)
        view->setParent(m_content);
}

qsizetype LMRTableView::numberOfRowsInSection(qsizetype section) const {
    // An out-of-range section reports 0 rows, which makes the row lookups answer null or an empty
    // rectangle.
    return section >= 0 && section < m_sections.size() ? m_sections[section].cells.size() : 0;
}

LMRTableViewCell* LMRTableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return nullptr;
    return m_sections[indexPath.section].cells[indexPath.row];
}

LMRTableViewHeaderFooterView* LMRTableView::headerViewForSection(qsizetype section) const {
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data()
                                                       : nullptr;
}

LMRTableViewHeaderFooterView* LMRTableView::footerViewForSection(qsizetype section) const {
    return section >= 0 && section < m_sections.size() ? m_sections[section].footer.data()
                                                       : nullptr;
}

QRect LMRTableView::rectForSection(qsizetype section) const {
    if (section < 0 || section >= m_sections.size())
        return {};
    // Heights are summed as doubles and rounded once: two earlier rows of 44.5 put the section's
    // top at 89.
    double top = 0;
    for (qsizetype index = 0; index < section; ++index) {
        const Section& before = m_sections[index];
        top += before.headerHeight + before.footerHeight;
        for (double height : before.rowHeights)
            top += height;
    }
    double height = m_sections[section].headerHeight + m_sections[section].footerHeight;
    for (double row : m_sections[section].rowHeights)
        height += row;
    return QRect(0, int(std::lround(top)), m_content->width(), int(std::lround(height)));
}

QRect LMRTableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section))
        return {};
    const Section& section = m_sections[indexPath.section];
    // With the section at 0, a 30-pixel header and rows of 44, row 2 starts at 30 + 44 + 44 = 118.
    double top = rectForSection(indexPath.section).top() + section.headerHeight;
    for (qsizetype row = 0; row < indexPath.row; ++row)
        top += section.rowHeights[row];
    return QRect(0, int(std::lround(top)), m_content->width(),
                 int(std::lround(section.rowHeights[indexPath.row])));
}

// The point is in content coordinates. A QRect's bottom is top + height - 1, so neighbouring rows
// never both contain the same point.
std::optional<IndexPath> LMRTableView::indexPathForRowAtPoint(QPoint contentPoint) const {
    for (qsizetype section = 0; section < m_sections.size(); ++section) {
        for (qsizetype row = 0; row < m_sections[section].cells.size(); ++row) {
            if (rectForRowAtIndexPath({section, row}).contains(contentPoint))
                return IndexPath{section, row};
        }
    }
    return std::nullopt;
}

int LMRTableView::contentOffset() const {
    return verticalScrollBar()->value();
}

int LMRTableView::contentHeight() const {
    return m_content->height();
}

void LMRTableView::setContentOffset(int offset, bool animated) {
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    QScrollBar* bar = verticalScrollBar();
    // The range follows the content at once, also before the table has been shown.
    bar->setRange(0, std::max(m_content->height() - viewport()->height(), 0));
    if (!animated || !isVisible()) {
        bar->setValue(offset);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(bar->value());
    animation->setEndValue(offset);
    animation->setDuration(AnimationDurations::fromSeconds(scrollDuration));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant& value) { bar->setValue(value.toInt()); });
    m_scrollAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void LMRTableView::scrollToRevealSection(qsizetype section, bool animated) {
    const QRect rect = rectForSection(section);
    // A section out of range gives a null rectangle, and nothing scrolls.
    if (rect.isNull())
        return;
    setContentOffset(
        int(TableScrolling::offsetRevealing(contentOffset(), viewport()->height(), contentHeight(),
                                            rect.top(), rect.height())),
        animated);
}

void LMRTableView::scrollHeaderToTop(qsizetype section, bool animated) {
    const QRect rect = rectForSection(section);
    if (rect.isNull())
        return;
    setContentOffset(
        int(TableScrolling::offsetToTop(viewport()->height(), contentHeight(), rect.top())),
        animated);
}

void LMRTableView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    layoutContent();
}

void LMRTableView::keyPressEvent(QKeyEvent* event) {
    // The row reached is scrolled into view by the keyboard's owner.
    if (!KeyboardFocus::stepFocus(views(), event, Qt::Key_Up, Qt::Key_Down))
        QScrollArea::keyPressEvent(event);
}

void LMRTableView::layoutContent() {
    const int width = viewport()->width();
    double top = 0;
    QList<QLine> lines;
    // Places the view and answers the rows it takes, [y, bottom).
    const auto place = [&](QWidget* view, double height) {
        // Both edges are rounded from the running total, so views tile without gaps. Heights of
        // 10.4 give tops at 0, 10 and 21, with bottoms at 10, 21 and 31.
        const int y = int(std::lround(top));
        top += height;
        const int bottom = int(std::lround(top));
        if (view) {
            view->setGeometry(0, y, width, bottom - y);
            view->show();
        }
        return std::pair(y, bottom);
    };
    for (const Section& section : std::as_const(m_sections)) {
        place(section.header, section.headerHeight);
        const qsizetype rows = section.cells.size();
        for (qsizetype row = 0; row < rows; ++row) {
            const auto [y, bottom] = place(section.cells[row], section.rowHeights[row]);
            const bool grouped = m_style == Style::grouped;
            // In grouped style the first row also gets a line along its top, and the last row's
            // bottom line runs the full width. Every other bottom line starts at the inset.
            if (grouped && row == 0)
                lines << QLine(0, y, width - 1, y);
            const int left = grouped && row == rows - 1 ? 0 : m_separatorInset;
            lines << QLine(left, bottom - 1, width - 1, bottom - 1);
        }
        place(section.footer, section.footerHeight);
    }
    m_content->resize(width, int(std::lround(top)));
    // The range is the content height less the viewport height, and never below 0.
    verticalScrollBar()->setRange(0, std::max(m_content->height() - viewport()->height(), 0));
    m_separators->lines = lines;
    m_separators->setGeometry(m_content->rect());
    // The separators show only with a valid colour, and raising them puts them above views added
    // since the last layout.
    m_separators->setVisible(m_separators->color.isValid());
    m_separators->raise();
    m_separators->update();
}

void LMRTableView::cellClicked() {
    auto* cell = qobject_cast<LMRTableViewCell*>(sender());
    // If the sender is in no section, or there is no data source, the click is dropped.
    for (qsizetype section = 0; section < m_sections.size(); ++section) {
        const qsizetype row = m_sections[section].cells.indexOf(cell);
        if (row >= 0 && m_dataSource.get()) {
            m_dataSource.get()->didSelectRowAtIndexPath(this, {section, row});
            return;
        }
    }
}

} // namespace quillo
