#pragma once

#include "gui/browse/LMRTableView.h"

#include "core/catalogue/ChapterListModel.h"
#include "core/style/DeviceProfile.h"

#include <QPointer>

class QLabel;

namespace quillo {

// The row of one lesson or challenge in the chapter list: an icon and the title, over a border
// line along the bottom that starts further in for a challenge; the focus ring while the keyboard
// has put the focus there. The chapter list fills in the icon, the title and their colour.
//
// Object names for tests: "lessonIcon", "lessonTitle".
class LMRTutorialChapterTableViewCell : public LMRTableViewCell {
    Q_OBJECT
public:
    using CellType = ChapterListModel::CellType;

    static constexpr double iconLeftInset = 37;
    static constexpr double titleLeftInset = 28;
    static constexpr double titleRightInset = 16;
    static constexpr double lessonSeparatorInset = 38;
    static constexpr double challengeSeparatorInset = 96;
    static constexpr double separatorWidth = 1;
    static double iconSize(const DeviceProfile& profile = DeviceProfile::current());
    static double titleFontSize(const DeviceProfile& profile = DeviceProfile::current());

    explicit LMRTutorialChapterTableViewCell(QWidget* parent = nullptr);

    CellType cellType() const { return m_cellType; }
    void setCellType(CellType type);
    // Made on first read and placed in the row. Setting one puts that view in the row in place of
    // the one before, which goes; none leaves the row without one until the next read makes a
    // fresh one.
    QLabel* icon();
    void setIcon(QLabel* icon);
    QLabel* title();
    void setTitle(QLabel* title);
    // Where the bottom line starts.
    double separatorInset() const;

    // Lets the icon and the title go (the next reads make fresh ones) and makes the row a lesson
    // row again.
    void prepareForReuse() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes the view its own and places it.
    void adopt(QLabel* view, QPointer<QLabel>& field);
    void layoutViews();

    CellType m_cellType = CellType::lesson;
    QPointer<QLabel> m_icon;
    QPointer<QLabel> m_title;
};

} // namespace quillo
