#include "BrowseTestSupport.h"

#include "gui/browse/DownloadTavoCollectionViewCell.h"
#include "gui/browse/DownloadTavoViewController.h"
#include "gui/browse/LMRTutorialChapterViewController.h"

#include "core/app/Application.h"
#include "core/constants/NetworkConstants.h"
#include "core/constants/UIConstants.h"
#include "core/platform/Localization.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRCollectionView.h"

#include <QLabel>
#include <QTest>

#include <cmath>

using namespace quillo;
using namespace quillo::test;

namespace {

class DownloadTavoSheetTest : public BrowseTest {
protected:
    // The sheet as its presenter shows it, named as coming from the chapter list.
    void present(const std::optional<QString>& source = QStringLiteral("course_chapters")) {
        auto* created = new DownloadTavoViewController;
        created->setSourceScreen(source);
        sheet = created;
        host()->presentViewController(created, false);
        processEvents();
        ASSERT_EQ(host()->presentedViewController(), sheet);
    }

    QPointer<DownloadTavoViewController> sheet;
};

TEST_F(DownloadTavoSheetTest, ShowsTheSiblingAndOneTilePerAvailableCourse) {
    present();
    EXPECT_EQ(sheet->findChild<QLabel*>("tavoTitle")->text(),
              Localization::localizedString("OpenTutorialInTavoTitle"));
    // No colour is given to the title: it has a label's own.
    EXPECT_EQ(sheet->findChild<QLabel*>("tavoTitle")->palette().color(QPalette::WindowText).name(),
              QLabel().palette().color(QPalette::WindowText).name());
    EXPECT_EQ(sheet->findChild<QLabel*>("tavoDescription")->text(),
              Localization::localizedString("OpenTutorialInTavoDescription"));
    EXPECT_FALSE(sheet->findChild<QLabel*>("tavoIcon")->pixmap().isNull());
    EXPECT_TRUE(tracked("screen_view", {{"screen_name", "download_tavo"}}));

    const auto available = TutorialService::shared().availableTutorials();
    ASSERT_EQ(sheet->tiles().size(), available.size());
    for (qsizetype index = 0; index < available.size(); ++index) {
        SCOPED_TRACE(index);
        const DownloadTavoCollectionViewCell* tile = sheet->tiles()[index];
        EXPECT_EQ(tile->titleLabel()->text(), available[index]->title());
        EXPECT_FALSE(tile->imageView()->pixmap().isNull());
        EXPECT_EQ(tile->size(), DownloadTavoViewController::tileSize);
    }
    // A title too long for the tile shrinks, but not below a legible size: "CSS" keeps its size,
    // the own course's long title stops at 9 points and ends in an ellipsis.
    const auto titleFontSize = [&](qint64 id) {
        for (qsizetype index = 0; index < available.size(); ++index)
            if (available[index]->tutorialId() == id)
                return sheet->tiles()[index]->titleLabel()->font().pixelSize();
        return 0;
    };
    EXPECT_EQ(titleFontSize(97), 12);
    EXPECT_EQ(titleFontSize(127), 9);

    // The button across the content width 24 points above the bottom, the strip 48 above it,
    // the close button in the top right corner.
    const QRect button = sheet->openButton()->geometry();
    EXPECT_EQ(button.width(), std::lround(UIConstants::contentWidth()));
    EXPECT_EQ(button.height(), 52);
    EXPECT_EQ(sheet->height() - button.bottom() - 1, 24);
    const QRect strip = sheet->findChild<LMRCollectionView*>("tavoCollectionView")->geometry();
    EXPECT_EQ(button.top() - strip.bottom() - 1, 48);
    EXPECT_EQ(strip.height(), 84);
    // The first tile rests at the margin, but the strip runs on to the edges, uncut.
    EXPECT_EQ(strip.width(), sheet->width());
    EXPECT_EQ(sheet->tiles().first()->mapTo(sheet, QPoint()).x(),
              std::lround(UIConstants::layoutMargins().left()));
    EXPECT_EQ(sheet->closeButton()->geometry(), QRect(sheet->width() - 20 - 40, 40, 40, 40));
}

TEST_F(DownloadTavoSheetTest, TheButtonKeepsItsTitleButDecidesAtEveryTapAsEveryTileDoes) {
    present();
    LMRButton* button = sheet->openButton();
    EXPECT_EQ(button->buttonTitle(), Localization::localizedString("DownloadTavo"));
    tap(button);
    EXPECT_EQ(opener->opened, QList<QUrl>{NetworkConstants::itunesURL()});
    EXPECT_TRUE(tracked("download_tavo", {{"source", "course_chapters"}}));

    // Installed while the sheet is open: the title stays, a tap opens the application.
    installSibling();
    tap(button);
    EXPECT_EQ(button->buttonTitle(), Localization::localizedString("DownloadTavo"));
    EXPECT_TRUE(tracked("open_tavo", {{"source", "course_chapters"}}));
    // Any tile, whatever its course, does the same.
    tap(sheet->tiles().first());
    tap(sheet->tiles()[1]);
    EXPECT_EQ(opener->opened, (QList<QUrl>{NetworkConstants::itunesURL(), Application::tavoURL(),
                                           Application::tavoURL(), Application::tavoURL()}));
    // Only the close button dismisses the sheet.
    EXPECT_EQ(host()->presentedViewController(), sheet);
}

TEST_F(DownloadTavoSheetTest, WithoutABrowserTheSheetSaysSoAndStays) {
    opener->opens = false;
    present();
    tap(sheet->openButton());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, Localization::localizedString("NoBrowser"));
    EXPECT_TRUE(tracked("download_tavo", {{"source", "course_chapters"}}));
    EXPECT_EQ(host()->presentedViewController(), sheet);
}

TEST_F(DownloadTavoSheetTest, TheCloseButtonDismissesTheSheetWhichIsThenFreed) {
    installSibling();
    present(std::nullopt);
    EXPECT_EQ(sheet->openButton()->buttonTitle(), Localization::localizedString("OpenTavo"));
    // Without a source the opening goes out without one.
    tap(sheet->openButton());
    ASSERT_EQ(events("open_tavo").size(), 1);
    EXPECT_FALSE(events("open_tavo").first().contains("source"));

    tap(sheet->closeButton());
    EXPECT_TRUE(waitFor([&] { return sheet.isNull(); }));
    EXPECT_EQ(host()->presentedViewController(), nullptr);
}

TEST_F(DownloadTavoSheetTest, EscapeClosesTheSheetAsItsCloseButtonDoes) {
    present();
    QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return sheet.isNull(); }));
    EXPECT_EQ(host()->presentedViewController(), nullptr);
    EXPECT_TRUE(opener->opened.isEmpty());
}

TEST_F(DownloadTavoSheetTest, WithoutAvailableCoursesTheStripIsEmptyAndTheButtonStillWorks) {
    useFixtureBundle("empty");
    present();
    EXPECT_TRUE(sheet->tiles().isEmpty());
    tap(sheet->openButton());
    EXPECT_EQ(opener->opened, QList<QUrl>{NetworkConstants::itunesURL()});
}

TEST_F(DownloadTavoSheetTest, TheChapterListPresentsItAsAFormSheetUnlessTheSiblingIsInstalled) {
    auto* list = new LMRTutorialChapterViewController(127);
    showWithRoot(list);

    list->openOrDownloadTavo();
    sheet = qobject_cast<DownloadTavoViewController*>(list->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->sourceScreen(), QStringLiteral("course_chapters"));
    EXPECT_EQ(sheet->modalPresentationStyle(),
              LMRViewController::ModalPresentationStyle::formSheet);
    // Appeared: the sheet reports its screen.
    ASSERT_TRUE(waitFor([&] {
        return tracked("screen_view", {{"screen_name", "download_tavo"}});
    }));
    tap(sheet->openButton());
    EXPECT_TRUE(tracked("download_tavo", {{"source", "course_chapters"}}));
    tap(sheet->closeButton());
    ASSERT_TRUE(waitFor([&] { return sheet.isNull(); }));

    // Installed: the application opens at once, with no sheet.
    installSibling();
    list->openOrDownloadTavo();
    EXPECT_EQ(list->presentedViewController(), nullptr);
    EXPECT_TRUE(tracked("open_tavo", {{"source", "course_chapters"}}));
    EXPECT_EQ(opener->opened, (QList<QUrl>{NetworkConstants::itunesURL(), Application::tavoURL()}));
}

TEST_F(DownloadTavoSheetTest, OnATabletTheCloseButtonSitsHigher) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    window().resize(768, 1024);
    present();
    EXPECT_EQ(sheet->closeButton()->geometry(), QRect(sheet->width() - 20 - 40, 20, 40, 40));
    EXPECT_EQ(sheet->openButton()->width(), std::lround(UIConstants::contentWidth()));
}

} // namespace
