#pragma once

#include "gui/browse/LMRSwipeTableViewCell.h"
#include "gui/browse/LMRTableView.h"

#include "core/style/DeviceProfile.h"
#include "gui/kit/LMRViewController.h"

#include <QList>

#include <memory>

namespace quillo {

class LMRButton;
class LMRTutorial;

// The base of the screens that list courses or lessons in a table: it styles the table, gives
// every row one height by device class and fills each row, through configureTableViewCell(),
// each time the table is about to show it, and keeps one swiped row open at a time. Screens
// derive from it; it is never shown by itself.
class LMRTutorialsBaseViewController : public LMRViewController,
                                       public LMRTableViewDataSource,
                                       public LMRSwipeTableViewCellDelegate {
    Q_OBJECT
public:
    static constexpr double padTableRowHeight = 105;
    static constexpr double phoneTableRowHeight = 78;

    explicit LMRTutorialsBaseViewController(QWidget* parent = nullptr);

    // The courses a screen shows; the base never reads them.
    const QList<std::shared_ptr<LMRTutorial>>& tutorials() const { return m_tutorials; }
    void setTutorials(QList<std::shared_ptr<LMRTutorial>> tutorials) {
        m_tutorials = std::move(tutorials);
    }

    LMRTableView* tableView() const { return m_tableView; }
    static double tableRowHeight(const DeviceProfile& profile = DeviceProfile::current());

    static constexpr double utilityButtonFontSize = 13;
    // A button that a swiped row reveals: the colour behind a white, centred title in the medium
    // face at 13 points.
    static LMRButton* utilityButtonWithColor(const QColor& color, const QString& title);

    qsizetype numberOfRowsInSection(LMRTableView* tableView, qsizetype section) override;
    // The course row, which a screen that shows rows registers under "LMRTutorialTableViewCell".
    LMRTableViewCell* cellForRowAtIndexPath(LMRTableView* tableView,
                                            const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(LMRTableView* tableView, const IndexPath& indexPath) override;
    void willDisplayCell(LMRTableView* tableView, LMRTableViewCell* cell,
                         const IndexPath& indexPath) override;
    // Opening one row's buttons closes those of every other row.
    bool swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(LMRSwipeTableViewCell*) override {
        return true;
    }

protected:
    // The background colour; a subclass runs this first.
    void viewDidLoad() override;
    // Makes the table in the style given, styled (full-width separators in the border colour),
    // with this screen as its data source. The subclass puts it into its view and registers its
    // views.
    virtual void setupTableViewWithStyle(LMRTableView::Style style);
    // Fills a row; the base fills nothing.
    virtual void configureTableViewCell(LMRTableViewCell* cell, const IndexPath& indexPath);

private:
    QList<std::shared_ptr<LMRTutorial>> m_tutorials;
    LMRTableView* m_tableView = nullptr;
};

} // namespace quillo
