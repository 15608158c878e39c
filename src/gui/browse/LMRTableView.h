#pragma once

#include "gui/kit/HeldFocus.h"
#include "gui/kit/TappableCell.h"
#include "gui/kit/WeakDelegate.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <optional>
#include <utility>

class QVariantAnimation;

namespace quillo {

class LMRTableView;

struct IndexPath {
    qsizetype section = 0;
    qsizetype row = 0;
    bool operator==(const IndexPath&) const = default;
};

// A section header or footer the table may reuse; prepareForReuse() runs each time it is handed
// out again. It takes no keyboard focus unless it answers a tap of its own (a chapter's header
// opens the chapter).
class LMRTableViewHeaderFooterView : public TappableCell {
    Q_OBJECT
public:
    explicit LMRTableViewHeaderFooterView(QWidget* parent = nullptr);
    virtual void prepareForReuse() {}
    const QString& reuseIdentifier() const { return m_reuseIdentifier; }

private:
    friend class LMRTableView;
    QString m_reuseIdentifier;
};

// A row the table may reuse. It fills itself with its background colour, or with its selected
// background colour while it is held down or has the focus from the keyboard, when it has one. A
// click, Space or Return on a row selects it.
class LMRTableViewCell : public TappableCell {
    Q_OBJECT
public:
    explicit LMRTableViewCell(QWidget* parent = nullptr) : TappableCell(parent) {}
    virtual void prepareForReuse() {}
    const QString& reuseIdentifier() const { return m_reuseIdentifier; }

    void setBackgroundColor(const QColor& color);
    const std::optional<QColor>& selectedBackgroundColor() const { return m_selectedBackground; }
    void setSelectedBackgroundColor(const std::optional<QColor>& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class LMRTableView;
    QString m_reuseIdentifier;
    QColor m_background = Qt::white;
    std::optional<QColor> m_selectedBackground;
};

// The table's data source and delegate: its content, the sizes and what a tap on a row does.
class LMRTableViewDataSource {
public:
    virtual ~LMRTableViewDataSource() = default;
    virtual qsizetype numberOfSectionsInTableView(LMRTableView*) { return 1; }
    virtual qsizetype numberOfRowsInSection(LMRTableView* tableView, qsizetype section) = 0;
    virtual LMRTableViewCell* cellForRowAtIndexPath(LMRTableView* tableView,
                                                    const IndexPath& indexPath) = 0;
    virtual double heightForRowAtIndexPath(LMRTableView* tableView, const IndexPath& indexPath) = 0;
    virtual LMRTableViewHeaderFooterView* viewForHeaderInSection(LMRTableView*, qsizetype) {
        return nullptr;
    }
    virtual double heightForHeaderInSection(LMRTableView*, qsizetype) { return 0; }
    // Shown under the section's rows.
    virtual LMRTableViewHeaderFooterView* viewForFooterInSection(LMRTableView*, qsizetype) {
        return nullptr;
    }
    virtual double heightForFooterInSection(LMRTableView*, qsizetype) { return 0; }
    // Runs each time a row is about to be shown: after every reload of its section.
    virtual void willDisplayCell(LMRTableView*, LMRTableViewCell*, const IndexPath&) {}
    virtual void didSelectRowAtIndexPath(LMRTableView*, const IndexPath&) {}
};

// A vertical list of sections, each a header, rows and a footer, in a scroll area. The table asks
// its data source (held weakly) for its content when it is reloaded, whole or section by section,
// and lays the views out one under the other at the heights it is given. Views made through the
// dequeue operations are kept when their section is reloaded and handed out again: a section's
// own views first, so a reloaded header keeps its running animations. Other views are the table's
// from when they are handed to it and are deleted when their section is reloaded. A row's click
// selects it.
//
// The keyboard goes through the views in the order they are shown: Tab from a chapter's header
// to its rows, however late they were made, and Up and Down from one row or header that takes the
// focus to the next, scrolling it into view; past the first or the last, the arrows scroll.
//
// With a separator colour the table draws lines over the rows. A grouped table (the default)
// draws them across the whole width above the first row and below the last row of each section,
// and from the separator inset on between rows; a plain table draws one under each row, from the
// inset on, and none above the first row or below the rows. Without a colour (the default) it
// draws none.
//
// Object names for tests: "tableContent" (the widget that holds the views), "rowAnimation" (the
// fading picture of an animated reload, while it runs: over the viewport for sections, over the
// row in the content for a row).
class LMRTableView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr double scrollDuration = 0.3;
    static constexpr int defaultSeparatorInset = 16;

    enum class Style { plain, grouped };

    explicit LMRTableView(QWidget* parent = nullptr, Style style = Style::grouped);
    Style style() const { return m_style; }

    void setDataSource(LMRTableViewDataSource* dataSource) { m_dataSource.set(dataSource); }
    void setBackgroundColor(const QColor& color);
    // An invalid colour draws no separators.
    void setSeparatorColor(const QColor& color);
    // Where a line between rows starts, from the left edge.
    int separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(int inset);

    template <typename Cell> void registerCellClass(const QString& identifier) {
        m_cellFactories.insert(identifier, [](QWidget* parent) { return new Cell(parent); });
    }
    template <typename View> void registerHeaderFooterClass(const QString& identifier) {
        m_headerFactories.insert(identifier, [](QWidget* parent) { return new View(parent); });
    }
    // A kept view of that identifier, or a new one (named after the identifier unless it names
    // itself); nullptr for an identifier never registered.
    LMRTableViewCell* dequeueReusableCell(const QString& identifier);
    LMRTableViewHeaderFooterView* dequeueReusableHeaderFooterView(const QString& identifier);

    // How reloaded sections come in: at once, or with the automatic animation, which
    // cross-fades from what the table showed (clicks reach the new rows at once).
    enum class RowAnimation { none, automatic };
    static constexpr double rowAnimationDuration = 0.3;

    void reloadData();
    // Sections outside the table are passed over.
    void reloadSections(const QList<qsizetype>& sections,
                        RowAnimation animation = RowAnimation::none);
    // Fills the rows again: they keep their views, which the data source fills (willDisplayCell)
    // and sizes anew. With the automatic animation a row on screen cross-fades from what it
    // showed, the rest of the table staying as it is. Rows outside the table are passed over.
    void reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths,
                                RowAnimation animation = RowAnimation::none);

    // What the table shows, as last loaded.
    qsizetype numberOfSections() const { return m_sections.size(); }
    qsizetype numberOfRowsInSection(qsizetype section) const;
    LMRTableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    LMRTableViewHeaderFooterView* headerViewForSection(qsizetype section) const;
    LMRTableViewHeaderFooterView* footerViewForSection(qsizetype section) const;
    // Rectangles in the content's coordinates; empty outside the table.
    QRect rectForSection(qsizetype section) const;
    QRect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForRowAtPoint(QPoint contentPoint) const;

    int contentOffset() const;
    int contentHeight() const;
    void setContentOffset(int offset, bool animated);
    // Brings the section into view with the least movement.
    void scrollToRevealSection(qsizetype section, bool animated);
    // Puts the section's header at the top, as far as the content allows.
    void scrollHeaderToTop(qsizetype section, bool animated);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Content;
    class Separators;
    class Fade;
    HeldFocus m_heldFocus;
    // Where the view that had the focus stood: its section, and its row or -1 for the header.
    std::pair<qsizetype, qsizetype> m_heldFocusPlace{0, 0};

    struct Section {
        QPointer<LMRTableViewHeaderFooterView> header;
        double headerHeight = 0;
        QList<QPointer<LMRTableViewCell>> cells;
        QList<double> rowHeights;
        QPointer<LMRTableViewHeaderFooterView> footer;
        double footerHeight = 0;
    };

    // Rebuilds the section; the view that had the focus hands it to its successor once the
    // table is laid out (handFocusBack).
    void reloadSection(qsizetype section);
    void rebuildSection(qsizetype section);
    void handFocusBack();
    // The headers, rows and footers, from the top.
    QList<QWidget*> views() const;
    // Lines the views and the controls inside them up in the focus chain as they are shown.
    void orderFocusChain();
    // Makes a view handed over by the data source a view of the table.
    void adopt(QWidget* view);
    void enqueue(QWidget* view, const QString& identifier);
    template <typename View>
    View* dequeue(QHash<QString, QList<QPointer<QWidget>>>& pool,
                  const QHash<QString, std::function<View*(QWidget*)>>& factories,
                  const QString& identifier);
    void layoutContent();
    void cellClicked();

    Style m_style;
    int m_separatorInset = defaultSeparatorInset;
    WeakDelegate<LMRTableViewDataSource> m_dataSource;
    Content* m_content;
    Separators* m_separators;
    QList<Section> m_sections;
    QHash<QString, std::function<LMRTableViewCell*(QWidget*)>> m_cellFactories;
    QHash<QString, std::function<LMRTableViewHeaderFooterView*(QWidget*)>> m_headerFactories;
    QHash<QString, QList<QPointer<QWidget>>> m_reusableCells;
    QHash<QString, QList<QPointer<QWidget>>> m_reusableHeaders;
    QPointer<QVariantAnimation> m_scrollAnimation;
    QPointer<Fade> m_fade;
};

} // namespace quillo
