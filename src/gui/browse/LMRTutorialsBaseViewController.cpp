/*
 * Provides the table setup shared by the course-list screens: a background colour on load, and a
 * table styled and wired with this object as its data source. It also gives default data-source
 * answers that derived screens override. Every row gets tableRowHeight(). willDisplayCell passes
 * each row that is about to appear to configureTableViewCell, which does nothing here.
 */
#include "gui/browse/LMRTutorialsBaseViewController.h"

#include "core/style/Device.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRButton.h"

namespace quillo {

LMRTutorialsBaseViewController::LMRTutorialsBaseViewController(QWidget* parent)
    : LMRViewController(parent) {}

double LMRTutorialsBaseViewController::tableRowHeight(const DeviceProfile& profile) {
    // A row is 105 high on a tablet and 78 otherwise, for every row.
    return Device::iPad(profile) ? padTableRowHeight : phoneTableRowHeight;
}

LMRButton* LMRTutorialsBaseViewController::utilityButtonWithColor(const QColor& color,
                                                                  const QString& title) {
    auto* button = new LMRButton;
    button->setButtonTitle(title);
    button->setFont(Fonts::qfont(Font::mediumWithSize(utilityButtonFontSize)));
    button->setTitleNormalColor(Qt::white);
    button->setBackgroundNormalColor(color);
    // A corner radius of 0 gives the revealed buttons square edges.
    button->setCornerRadius(0);
    return button;
}

void LMRTutorialsBaseViewController::viewDidLoad() {
    LMRViewController::viewDidLoad();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(palette);
    // Without automatic background filling, the palette's Window colour would not be painted
    // behind the screen.
    setAutoFillBackground(true);
}

void LMRTutorialsBaseViewController::setupTableViewWithStyle(LMRTableView::Style style) {
    m_tableView = new LMRTableView(this, style);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setDataSource(this);
    m_tableView->setSeparatorColor(Colors::qcolor(Color::border()));
    // An inset of 0 makes the separators run the full width of the table.
    m_tableView->setSeparatorInset(0);
    m_tableView->setBackgroundColor(Colors::qcolor(Color::tableViewBackgroundColor()));
}

qsizetype LMRTutorialsBaseViewController::numberOfRowsInSection(LMRTableView*, qsizetype) {
    // The base shows no rows until a screen overrides this.
    return 0;
}

LMRTableViewCell* LMRTutorialsBaseViewController::cellForRowAtIndexPath(LMRTableView* tableView,
                                                                        const IndexPath&) {
    // Rows are dequeued by this identifier, so a screen that shows rows must register a cell class
    // under it.
    return tableView->dequeueReusableCell(QStringLiteral("LMRTutorialTableViewCell"));
}

double LMRTutorialsBaseViewController::heightForRowAtIndexPath(LMRTableView*, const IndexPath&) {
    return tableRowHeight();
}

void LMRTutorialsBaseViewController::willDisplayCell(LMRTableView*, LMRTableViewCell* cell,
                                                     const IndexPath& indexPath) {
    // Filling happens just before display, so a reused cell gets the data for its new index path.
    configureTableViewCell(cell, indexPath);
}

void LMRTutorialsBaseViewController::configureTableViewCell(LMRTableViewCell*, const IndexPath&) {}

} // namespace quillo
