/*
 * Drives one course's chapter list from a ChapterListModel. The table's data-source calls read
 * section counts, header content and rows from the model, and every open, close or scroll comes
 * back from the model as a TableUpdate that applyTableUpdate() turns into section reloads and at
 * most one scroll. Each appearance reloads progress, asks the model whether to open the next
 * chapter, reloads the whole table and only then applies that update. Lesson and chapter-end
 * screens are pushed from here, and the screen that asked for them is then taken off the
 * navigation stack so the new one stands in its place.
 */
#include "gui/browse/LMRTutorialChapterViewController.h"

#include "gui/browse/DownloadTavoViewController.h"
#include "gui/browse/LMRTutorialChapterSectionHeaderView.h"
#include "gui/browse/LMRTutorialChapterTableViewCell.h"
#include "gui/browse/TabBarController.h"

#include "core/analytics/AnalyticsService.h"
#include "core/app/Application.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/NotificationsConstants.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/style/Device.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRNavigationController.h"
#include "gui/player/LessonViewController.h"
#include "gui/screens/ChapterEndViewController.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillo {

namespace {
// These must match the registration in setupTableViewWithStyle(), or dequeuing finds no class.
const QString cellIdentifier = QStringLiteral("chapterTableViewCell");
const QString headerIdentifier = QStringLiteral("sectionHeaderView");

// A linear scan of every catalogue course; with no match the model is given a null course.
std::shared_ptr<LMRTutorial> tutorialWithID(qint64 tutorialID) {
    for (const auto& tutorial : TutorialService::shared().allTutorials()) {
        if (tutorial->tutorialId() == tutorialID)
            return tutorial;
    }
    return nullptr;
}
} // namespace

LMRTutorialChapterViewController::LMRTutorialChapterViewController(qint64 tutorialID,
                                                                   QWidget* parent)
    : LMRTutorialChapterViewController(tutorialWithID(tutorialID), parent) {}

// The handle points at this controller with a deleter that does nothing, so lesson screens can
// hold it without ever deleting the list.
LMRTutorialChapterViewController::LMRTutorialChapterViewController(
    std::shared_ptr<LMRTutorial> tutorial, QWidget* parent)
    : LMRTutorialsBaseViewController(parent), m_model(std::move(tutorial)),
      m_delegateHandle(this, [](LessonViewControllerDelegate*) {}) {
    setObjectName(QStringLiteral("tutorialChapterViewController"));
}

// The observer is added after the table exists, so its handler's reloadData() has a table to act
// on.
void LMRTutorialChapterViewController::viewDidLoad() {
    LMRTutorialsBaseViewController::viewDidLoad();
    setupTableViewWithStyle(LMRTableView::Style::plain);
    observe(NotificationsConstants::tutorialProgress(),
            [this](const Notification& n) { handleTutorialProgressRefreshedNotitication(n); });
}

// Zero margins let the table fill the controller; both classes are registered before any dequeue
// can happen.
void LMRTutorialChapterViewController::setupTableViewWithStyle(LMRTableView::Style style) {
    LMRTutorialsBaseViewController::setupTableViewWithStyle(style);
    // The lesson rows draw their own lines.
    tableView()->setSeparatorColor(QColor());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tableView());
    tableView()->registerCellClass<LMRTutorialChapterTableViewCell>(cellIdentifier);
    tableView()->registerHeaderFooterClass<LMRTutorialChapterSectionHeaderView>(headerIdentifier);
}

// The whole table is reloaded with the fresh progress before the model's update is applied, so its
// section reloads and scroll act on the new contents.
void LMRTutorialChapterViewController::viewWillAppear(bool animated) {
    LMRTutorialsBaseViewController::viewWillAppear(animated);
    if (LMRNavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    if (const auto& tutorial = selectedTutorial())
        setTitle(tutorial->title());
    m_model.loadProgress();
    const auto update = m_model.expandNextChapterIfNeeded();
    tableView()->reloadData();
    if (update)
        applyTableUpdate(*update);
}

// The course ID is added only when there is a course and it has an identifier; the screen is
// tracked either way.
void LMRTutorialChapterViewController::viewDidAppear(bool animated) {
    LMRTutorialsBaseViewController::viewDidAppear(animated);
    QVariantMap properties;
    if (const auto& tutorial = selectedTutorial(); tutorial && tutorial->tutorialId())
        properties.insert(AnalyticsConstants::courseID(), *tutorial->tutorialId());
    AnalyticsService::trackScreen(AnalyticsConstants::courseChaptersScreen(), properties);
}

// The pointer form of any_cast gives null when the object holds another type, so other payloads, a
// null course and other courses are all ignored.
void LMRTutorialChapterViewController::handleTutorialProgressRefreshedNotitication(
    const Notification& notification) {
    const auto* tutorial = std::any_cast<std::shared_ptr<LMRTutorial>>(&notification.object);
    if (!tutorial || !*tutorial || !m_model.showsTutorial(**tutorial))
        return;
    m_model.loadProgress();
    tableView()->reloadData();
}

qsizetype LMRTutorialChapterViewController::numberOfSectionsInTableView(LMRTableView*) {
    return m_model.numberOfSections();
}

qsizetype LMRTutorialChapterViewController::numberOfRowsInSection(LMRTableView*,
                                                                  qsizetype section) {
    return m_model.numberOfRowsInSection(section);
}

// The row comes back unfilled; configureTableViewCell() fills it.
LMRTableViewCell* LMRTutorialChapterViewController::cellForRowAtIndexPath(LMRTableView* tableView,
                                                                          const IndexPath&) {
    return tableView->dequeueReusableCell(cellIdentifier);
}

double LMRTutorialChapterViewController::heightForRowAtIndexPath(LMRTableView*, const IndexPath&) {
    return Device::iPad() ? padRowHeight : phoneRowHeight;
}

double LMRTutorialChapterViewController::heightForHeaderInSection(LMRTableView*, qsizetype) {
    return Device::iPad() ? padHeaderHeight : phoneHeaderHeight;
}

// A reused header may carry another section's state, so every field is set again; the section goes
// in before setTutorial(), which needs it. The touch action holds a QPointer, so a tap after the
// list is gone does nothing, and the model decides which sections the tap reloads.
LMRTableViewHeaderFooterView*
LMRTutorialChapterViewController::viewForHeaderInSection(LMRTableView* tableView,
                                                         qsizetype section) {
    auto* header = static_cast<LMRTutorialChapterSectionHeaderView*>(
        tableView->dequeueReusableHeaderFooterView(headerIdentifier));
    const ChapterListModel::Header content = m_model.headerFor(section);
    header->setSection(section);
    header->setExpanded(content.expanded);
    header->chapterTitle()->setText(content.title);
    header->setTutorial(selectedTutorial());
    header->setLessonProgress(content.lessonProgress);
    header->setChallengeProgress(content.challengeProgress);
    QPointer<LMRTutorialChapterViewController> self(this);
    header->setTouchAction([self](LMRTutorialChapterSectionHeaderView* tapped) {
        if (self)
            self->applyTableUpdate(self->m_model.headerTapped(tapped->section()));
    });
    return header;
}

// Unlike displayChapterCell(), this keeps a selected background the row already has.
void LMRTutorialChapterViewController::configureTableViewCell(LMRTableViewCell* cell,
                                                              const IndexPath& indexPath) {
    fillChapterCell(static_cast<LMRTutorialChapterTableViewCell*>(cell), indexPath, false);
}

void LMRTutorialChapterViewController::displayChapterCell(LMRTutorialChapterTableViewCell* cell,
                                                          const IndexPath& indexPath) {
    fillChapterCell(cell, indexPath, true);
}

// A position the model has no row for leaves the cell as it was. The title colour and the icon
// tint come from the same row colour, and the icon is loaded as a square of the row's icon size.
void LMRTutorialChapterViewController::fillChapterCell(LMRTutorialChapterTableViewCell* cell,
                                                       const IndexPath& indexPath,
                                                       bool newSelectedBackground) {
    const auto row = m_model.rowFor(indexPath.section, indexPath.row);
    if (!row)
        return;
    cell->setCellType(row->cellType);
    cell->title()->setText(row->title);
    if (newSelectedBackground || !cell->selectedBackgroundColor())
        cell->setSelectedBackgroundColor(
            Colors::qcolor(Color::tableViewSelectedBackgroundViewColor()));
    const QColor color = Colors::qcolor(row->color());
    QPalette palette = cell->title()->palette();
    palette.setColor(QPalette::WindowText, color);
    cell->title()->setPalette(palette);
    const double size = LMRTutorialChapterTableViewCell::iconSize();
    cell->icon()->setPixmap(QPixmap::fromImage(
        Image::tintedImageWithColor(Image::named(row->iconName, QSizeF(size, size)), color)));
}

// The row index is the lesson's place in the chapter; openLesson takes the lesson before the
// chapter.
void LMRTutorialChapterViewController::didSelectRowAtIndexPath(LMRTableView*,
                                                               const IndexPath& indexPath) {
    openLesson(indexPath.row, indexPath.section, true);
}

// Only the sections the update names are reloaded; the scroll either reveals the section or brings
// its header to the top.
void LMRTutorialChapterViewController::applyTableUpdate(
    const ChapterListModel::TableUpdate& update) {
    tableView()->reloadSections(update.sections, update.animated
                                                     ? LMRTableView::RowAnimation::automatic
                                                     : LMRTableView::RowAnimation::none);
    if (!update.scroll)
        return;
    const auto& scroll = *update.scroll;
    if (scroll.kind == ChapterListModel::Scroll::Kind::revealSection)
        tableView()->scrollToRevealSection(scroll.section, scroll.animated);
    else
        tableView()->scrollHeaderToTop(scroll.section, scroll.animated);
}

void LMRTutorialChapterViewController::openLesson(qsizetype lessonIndex, qsizetype chapterIndex,
                                                  bool animated) {
    if (const auto lesson = m_model.lessonAt(chapterIndex, lessonIndex))
        pushLessonScreen(lesson, animated);
}

// The first chapter is opened in the table before the lesson is pushed, so the list behind the
// lesson screen shows it open.
void LMRTutorialChapterViewController::openFirstLesson(bool animated) {
    applyTableUpdate(m_model.expandFirstChapter());
    openLesson(0, 0, animated);
}

void LMRTutorialChapterViewController::setSelectedChapter(
    const std::shared_ptr<LMRChapter>& chapter) {
    m_model.setSelectedChapter(chapter);
}

void LMRTutorialChapterViewController::setExpandedChapterIndex(qsizetype index) {
    m_model.setExpandedChapterIndex(index);
}

// The same source screen is reported whether the application is opened or the sheet is shown.
void LMRTutorialChapterViewController::openOrDownloadTavo() {
    const QString source = AnalyticsConstants::courseChaptersScreen();
    if (Application::canOpenTavo()) {
        Application::openTavoFrom(source);
        return;
    }
    auto* sheet = new DownloadTavoViewController;
    sheet->setSourceScreen(source);
    sheet->setModalPresentationStyle(ModalPresentationStyle::formSheet);
    presentViewController(sheet, true);
}

void LMRTutorialChapterViewController::handleMultipleChaptersExpandableDisabledNotification(
    const Notification&) {
    m_model.setExpandedChapters({});
    // Before the view loads there is no table yet: it loads with every chapter closed.
    if (LMRTableView* table = tableView())
        table->reloadData();
}

// The new lesson is pushed first, then the asking screen is taken off the stack, so the lesson
// stands in its place.
void LMRTutorialChapterViewController::startLesson(const std::shared_ptr<LMRLesson>& lesson,
                                                   QObject* from, bool animated) {
    pushLessonScreen(lesson, animated);
    removeSender(from);
}

// Without a chapter or a navigation stack nothing happens and the sender stays. The chapter-end
// screen's delegate is this list, so its openChapter() comes back here.
void LMRTutorialChapterViewController::showChapterEndFor(const std::shared_ptr<LMRChapter>& chapter,
                                                         QObject* from) {
    LMRNavigationController* navigation = navigationController();
    if (!chapter || !navigation)
        return;
    auto* screen = new ChapterEndViewController(chapter);
    screen->setDelegate(this);
    navigation->pushViewController(screen, true, true);
    removeSender(from);
}

void LMRTutorialChapterViewController::openChapter(const std::shared_ptr<LMRChapter>& chapter,
                                                   QObject* from) {
    // A chapter without lessons has nothing to start: the list comes back rather than leaving the
    // learner on a chapter end that has already faded out.
    const auto& tutorial = selectedTutorial();
    // A missing course gives index -1, which goes to the model like any other index.
    const qsizetype index = tutorial ? tutorial->chapters().indexOf(chapter) : -1;
    if (const auto first = m_model.lessonAt(index, 0)) {
        startLesson(first, from, true);
        return;
    }
    // The flag is read by expandNextChapterIfNeeded() on the list's next appearance.
    m_model.setShouldExpandNextChapter(true);
    if (LMRNavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true, true);
}

// A null sender, or one that is not an LMRViewController, leaves the stack as it is.
void LMRTutorialChapterViewController::removeSender(QObject* from) {
    if (LMRNavigationController* navigation = navigationController()) {
        if (auto* sender = qobject_cast<LMRViewController*>(from))
            navigation->removeFromStackWithViewController(sender);
    }
}

// Without a lesson or a navigation stack nothing is pushed. The screen gets the non-owning handle
// as its delegate and hides the tab bar while it is shown.
void LMRTutorialChapterViewController::pushLessonScreen(const std::shared_ptr<LMRLesson>& lesson,
                                                        bool animated) {
    LMRNavigationController* navigation = navigationController();
    if (!lesson || !navigation)
        return;
    auto* screen = new LessonViewController(lesson);
    screen->setDelegate(m_delegateHandle);
    TabBarController::setHidesBottomBarWhenPushed(screen, true);
    navigation->pushViewController(screen, animated, true);
}

} // namespace quillo
