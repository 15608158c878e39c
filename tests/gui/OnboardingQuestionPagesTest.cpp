/*
 * Checks the onboarding question pages, the task button and the topic tile as standalone widgets.
 * Each test builds a widget and passes it to show(), which takes ownership, sizes it to the
 * current device profile's screen and waits until it is exposed. RecordingAnswers is installed as
 * the delegate and keeps every callback in arrival order, so one list comparison proves both what
 * was reported and that nothing extra was. Tests that depend on the device call
 * DeviceProfile::setCurrent before building the widget, because the widget reads the profile when
 * it lays out.
 */
#include "GuiTest.h"
#include "support/Printers.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/String.h"
#include "gui/screens/CourseSelectionCollectionViewCell.h"
#include "gui/screens/CourseSelectionView.h"
#include "gui/screens/LMROnboardingCollectionBackgroundView.h"
#include "gui/screens/LMROnboardingCollectionViewCell.h"
#include "gui/screens/OnboardingGoalCollectionViewCell.h"
#include "gui/screens/OnboardingGoalView.h"
#include "gui/screens/OnboardingTaskButton.h"
#include "gui/screens/PreviousExperienceView.h"

#include "core/app/OnboardingQuestionLayout.h"
#include "core/app/OnboardingTileDrawing.h"
#include "core/catalogue/TutorialService.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace quillo;
using namespace quillo::test;

namespace {

using Layout = OnboardingQuestionLayout;

// Records what the question pages report, in order.
class RecordingAnswers : public QObject,
                         public PreviousExperienceViewDelegate,
                         public OnboardingGoalDelegate,
                         public CourseSelectionViewDelegate {
public:
    // Each callback only appends, so a report that is missing or repeated shows up as a different
    // list length rather than being hidden.
    void userHasExperience(bool hasExperience) override { experience.append(hasExperience); }
    void goalSelectedWithCourse(std::optional<qint64> course) override { goals.append(course); }
    void courseSelected(qint64 tutorialId) override { courses.append(tutorialId); }

    // These lists are members of the test fixture and persist across loop iterations within one
    // test, so a test clears them whenever each case must start empty.
    QList<bool> experience;
    QList<std::optional<qint64>> goals;
    QList<qint64> courses;
};

// The pages are shown on their own, as large as the device's screen.
class OnboardingQuestionPagesTest : public GuiTest {
protected:
    // Resetting `shown` deletes the widget shown before, so each loop case keeps only one window
    // open. Because the size is read from the profile current at this call, a test must switch
    // profiles before it calls show().
    template <typename Page> Page* show(Page* page) {
        shown.reset(page);
        page->resize(DeviceProfile::current().screenSize.toSize());
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        processEvents();
        return page;
    }
    // Focus is moved to the widget before the key is sent, so the key arrives the way it would
    // through keyboard navigation.
    static void press(QWidget* widget, Qt::Key key) {
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, key);
    }
    // Reads the WindowText role, the palette entry the assertions below use for every label
    // colour.
    static QColor textColor(const QLabel* label) {
        return label->palette().color(QPalette::WindowText);
    }

    std::unique_ptr<QWidget> shown;
    RecordingAnswers answers;
};

TEST_F(OnboardingQuestionPagesTest, ExperienceAnswersReportTheOppositeOfTheirWordEveryTime) {
    auto* page = show(new PreviousExperienceView);
    EXPECT_EQ(page->questionLabel()->text(),
              Localization::localizedString("PreviousExperienceQuestion"));
    EXPECT_EQ(page->yesButton()->buttonTitle(), Localization::localizedString("Yes"));
    EXPECT_EQ(page->noButton()->buttonTitle(), Localization::localizedString("No"));
    // "No" on the left, "Yes" on the right, as wide as each other (to the rounding of a half
    // point).
    EXPECT_LT(page->noButton()->geometry().right(), page->yesButton()->geometry().left());
    // The tolerance of 1 allows a width that was computed to a half point to round differently on
    // each button.
    EXPECT_NEAR(page->noButton()->width(), page->yesButton()->width(), 1);

    // No delegate: nothing to tell, and nothing breaks.
    tap(page->yesButton());
    page->setDelegate(&answers);
    tap(page->yesButton());
    tap(page->noButton());
    tap(page->yesButton());
    press(page->noButton(), Qt::Key_Space);
    press(page->yesButton(), Qt::Key_Return);
    // Yes reports false and No reports true. The first tap came before any delegate existed and
    // adds nothing. Yes, No, Yes, Space on No and Return on Yes then read false, true, false,
    // true, false, so clicks and keys report the same value.
    EXPECT_EQ(answers.experience, (QList<bool>{false, true, false, true, false}));
}

TEST_F(OnboardingQuestionPagesTest, ExperienceTextsFollowTheDevice) {
    struct Case {
        const char* name;
        DeviceProfile profile;
        double fontSize;
        double titleWidth;
        double questionWidth;
        QString image;
    };
    // On both phones the heading and the question are the same width. On the tablet the question
    // (600) is wider than the heading (375), and the font grows from 20 to 24 to 32.
    const QList<Case> cases{
        {"narrow phone", DeviceProfile::phone(320, 568), 20, 288, 288, "experience-icon"},
        {"phone", DeviceProfile::phone(), 24, 343, 343, "experience-icon"},
        {"tablet", DeviceProfile::tablet(), 32, 375, 600, "iPad-experience-icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is switched before show() builds the page, because the fonts and widths are
        // taken when the page is constructed.
        DeviceProfile::setCurrent(c.profile);
        auto* page = show(new PreviousExperienceView);
        EXPECT_EQ(Fonts::pixelSize(page->titleLabel()->font()), c.fontSize);
        EXPECT_EQ(Fonts::pixelSize(page->questionLabel()->font()), c.fontSize);
        EXPECT_EQ(page->titleLabel()->width(), c.titleWidth);
        EXPECT_EQ(page->questionLabel()->width(), c.questionWidth);
        EXPECT_FALSE(page->imageView()->pixmap().isNull());
        // The picture lies between the heading and the question.
        EXPECT_GT(page->imageView()->geometry().top(), page->titleLabel()->geometry().bottom());
        EXPECT_LT(page->imageView()->geometry().bottom(), page->questionLabel()->geometry().top());
    }
}

// Only the first experienced-type goal at index 3 has no course, and it reports std::nullopt
// rather than an id.
TEST_F(OnboardingQuestionPagesTest, GoalPageAnswersTheFirstClickOnly) {
    struct Case {
        OnboardingGoalType type;
        int tile;
        std::optional<qint64> course;
    };
    for (const Case& c :
         {Case{OnboardingGoalType::new_, 0, 127}, Case{OnboardingGoalType::new_, 1, 147},
          Case{OnboardingGoalType::experienced, 2, 186},
          Case{OnboardingGoalType::experienced, 3, std::nullopt}}) {
        SCOPED_TRACE(c.tile);
        // Cleared on each pass because `answers` is shared by every case in the loop.
        answers.goals.clear();
        auto* page = show(new OnboardingGoalView);
        page->setType(c.type);
        processEvents();
        page->setDelegate(&answers);
        tap(page->cells()[c.tile]);
        // The first tap both reports its goal and turns selection off, and that is why the taps,
        // keys and type change that follow stay silent.
        EXPECT_FALSE(page->allowsSelection());
        // Later clicks, the keyboard and a new type change nothing.
        tap(page->cells()[0]);
        press(page->cells()[1], Qt::Key_Space);
        page->setType(OnboardingGoalType::experienced);
        processEvents();
        tap(page->cells()[3]);
        // Exactly one entry, the course of the first tile tapped, whatever happened afterwards.
        EXPECT_EQ(answers.goals, (QList<std::optional<qint64>>{c.course}));
    }

    // Without a delegate the first click still ends the selection.
    auto* page = show(new OnboardingGoalView);
    press(page->cells()[2], Qt::Key_Return);
    EXPECT_FALSE(page->allowsSelection());
    page->setDelegate(&answers);
    tap(page->cells()[0]);
    // `goals` still holds the single entry from the last loop case. A size of 1 therefore shows
    // that a tap made after a keyboard press ended the selection was not reported, even though a
    // delegate had been set by then.
    EXPECT_EQ(answers.goals.size(), 1);
}

TEST_F(OnboardingQuestionPagesTest, GoalTilesFollowTheTypeInTwoCentredRows) {
    auto* page = show(new OnboardingGoalView);
    // A new page starts with the new_ type's three goals, and switching to experienced adds a
    // fourth.
    ASSERT_EQ(page->cells().size(), 3);
    page->setType(OnboardingGoalType::experienced);
    ASSERT_EQ(page->cells().size(), 4);
    EXPECT_EQ(page->goals().last().course, std::nullopt);
    page->setType(OnboardingGoalType::new_);
    processEvents();
    const auto cells = page->cells();
    ASSERT_EQ(cells.size(), 3);

    const QList<OnboardingGoal> goals = OnboardingGoal::goalsForType(OnboardingGoalType::new_);
    for (qsizetype index = 0; index < cells.size(); ++index) {
        SCOPED_TRACE(index);
        // Each tile is 120×180. Its title, border, title colour and background all come from the
        // goal at the same index.
        EXPECT_EQ(cells[index]->size(), QSize(120, 180));
        EXPECT_EQ(cells[index]->titleLabel()->text(), goals[index].title);
        EXPECT_EQ(cells[index]->squareBorderColor(), Colors::qcolor(*goals[index].borderColor));
        EXPECT_EQ(textColor(cells[index]->titleLabel()), Colors::qcolor(*goals[index].borderColor));
        EXPECT_EQ(cells[index]->squareBackgroundColor(),
                  Colors::qcolor(*goals[index].backgroundColor));
        EXPECT_FALSE(cells[index]->imageView()->pixmap().isNull());
    }
    // Tiles 1 and 2 share the first row; tile 3 is centred alone under them, and the grid is as
    // high as the two rows.
    EXPECT_EQ(cells[0]->y(), cells[1]->y());
    // QRect::right() is x + width - 1, so the -1 turns it into the horizontal gap: cells[1].x -
    // (cells[0].x + 120) = 45.
    EXPECT_EQ(cells[1]->x() - cells[0]->geometry().right() - 1, 45);
    // The second row starts one tile height plus one 45 gap down, 180 + 45 = 225, and the grid's
    // height is 180 + 45 + 180 = 405.
    EXPECT_EQ(cells[2]->y(), 180 + 45);
    // The lone third tile is centred to within a pixel of the grid's middle.
    EXPECT_NEAR(cells[2]->x() + cells[2]->width() / 2.0, page->collectionView()->width() / 2.0, 1);
    EXPECT_EQ(page->collectionView()->height(), 405);

    // A cleared border colour keeps the tile's colours.
    cells[0]->setBorderColor(QColor());
    EXPECT_EQ(cells[0]->squareBorderColor(), Colors::qcolor(*goals[0].borderColor));
    EXPECT_EQ(textColor(cells[0]->titleLabel()), Colors::qcolor(*goals[0].borderColor));
}

TEST_F(OnboardingQuestionPagesTest, GoalPageByDevice) {
    DeviceProfile::setCurrent(DeviceProfile::tablet());
    auto* page = show(new OnboardingGoalView);
    // A spacing of 60 agrees with the 300×420 grid if the tablet keeps 120×180 tiles: 120 + 60 +
    // 120 = 300 and 180 + 60 + 180 = 420.
    EXPECT_EQ(page->itemSpacing(), 60);
    EXPECT_EQ(page->collectionView()->size(), QSize(300, 420));
    EXPECT_EQ(page->titleLabel()->y(), 80);

    DeviceProfile::setCurrent(DeviceProfile::phone(320, 568));
    page = show(new OnboardingGoalView);
    EXPECT_EQ(Fonts::pixelSize(page->titleLabel()->font()), 20);
    // The 320×568 phone shrinks the heading to 20 and the tile titles to 16.
    EXPECT_EQ(Fonts::pixelSize(page->cells()[0]->titleLabel()->font()), 16);
}

TEST_F(OnboardingQuestionPagesTest, CourseSelectionReportsEachClickAndMovesTheHighlight) {
    auto* page = show(new CourseSelectionView);
    const auto available = TutorialService::shared().availableTutorials();
    // At least two courses are needed so that the highlight can move from one cell to another.
    ASSERT_GE(available.size(), 2);
    ASSERT_EQ(page->courses(), available);
    const auto cells = page->cells();
    ASSERT_EQ(cells.size(), available.size());
    EXPECT_EQ(cells[0]->titleLabel()->text(), available[0]->title());

    const QColor grey = Colors::qcolor(Color::lightBorder());
    const QColor purple = Colors::qcolor(Color::tavoPurple());
    // Without a delegate only the highlight moves.
    tap(cells[1]);
    EXPECT_TRUE(cells[1]->isSelected());
    page->setDelegate(&answers);
    tap(cells[0]);
    // The selected capsule is purple with white text. Every other capsule goes back to the grey
    // border with medium-grey text.
    EXPECT_EQ(cells[0]->capsuleColor(), purple);
    EXPECT_EQ(textColor(cells[0]->titleLabel()), QColor(Qt::white));
    EXPECT_EQ(cells[1]->capsuleColor(), grey);
    EXPECT_EQ(textColor(cells[1]->titleLabel()), Colors::qcolor(Color::mediumGray()));
    press(cells[1], Qt::Key_Space);
    tap(cells[1]);
    EXPECT_FALSE(cells[0]->isSelected());
    EXPECT_TRUE(cells[1]->isSelected());
    // Space and a tap on the already selected cell 1 are both reported. Choosing the same course
    // again is not filtered out, so the list reads course 0, course 1, course 1.
    EXPECT_EQ(answers.courses,
              (QList<qint64>{*available[0]->tutorialId(), *available[1]->tutorialId(),
                             *available[1]->tutorialId()}));
}

TEST_F(OnboardingQuestionPagesTest, CapsulesAreTheirTitlePlusTheDevicesInsets) {
    for (const auto& [profile, insets] : {std::pair{DeviceProfile::phone(), QSizeF(48, 16)},
                                          std::pair{DeviceProfile::tablet(), QSizeF(64, 24)}}) {
        DeviceProfile::setCurrent(profile);
        auto* page = show(new CourseSelectionView);
        // Titles wrap at the text width derived from the grid's width, and the grid's width is the
        // layout's gridWidth.
        const double textWidth = Layout::capsuleTextWidth(page->collectionView()->width());
        EXPECT_EQ(page->collectionView()->width(), Layout::courseSelectionPage().gridWidth);
        for (CourseSelectionCollectionViewCell* cell : page->cells()) {
            SCOPED_TRACE(cell->titleLabel()->text().toStdString());
            const QSizeF title = String::sizeThatFitsWithWidth(
                cell->titleLabel()->text(), textWidth, cell->titleLabel()->font());
            // The size is the fitted title plus the profile's insets. On a phone, a 100×20 title
            // gives 148×36, and toSize rounds any fractional part.
            EXPECT_EQ(cell->size(), (title + insets).toSize());
            EXPECT_EQ(Fonts::pixelSize(cell->titleLabel()->font()), 16);
        }
    }
}

TEST_F(OnboardingQuestionPagesTest, TaskButtonColoursAndSizes) {
    auto* button = show(new OnboardingTaskButton);
    const QColor defaultText = textColor(button->titleLabel());
    // A fresh button has a black border and no main colour. The default text colour is kept so the
    // code can check later that clearing the main colour restores it.
    EXPECT_EQ(button->borderColor(), QColor(Qt::black));
    EXPECT_FALSE(button->mainColor().isValid());

    const QColor green = Colors::qcolor(Color::tavoGreen());
    button->setMainColor(green);
    EXPECT_EQ(button->borderColor(), green);
    EXPECT_EQ(textColor(button->titleLabel()), green);
    // Clearing the main colour leaves the border invalid rather than black, and it returns the
    // title to the default colour captured above.
    button->setMainColor(QColor());
    EXPECT_FALSE(button->borderColor().isValid());
    EXPECT_EQ(textColor(button->titleLabel()), defaultText);

    for (const auto& [profile, side, fontSize] :
         {std::tuple{DeviceProfile::phone(320, 568), 100, 14.0},
          std::tuple{DeviceProfile::phone(), 120, 16.0},
          std::tuple{DeviceProfile::tablet(), 120, 16.0}}) {
        DeviceProfile::setCurrent(profile);
        // Each show() replaces and deletes the previous button. The button that remains after the
        // loop is the tablet one, and that is the one the click check below uses.
        button = show(new OnboardingTaskButton);
        button->titleLabel()->setText(
            QStringLiteral("A title far too long for the two lines under the picture"));
        button->resize(button->sizeHint());
        processEvents();
        // The picture is square, 100 on the narrow phone and 120 on the others. The title is
        // exactly as wide as the picture.
        EXPECT_EQ(button->imageView()->size(), QSize(side, side));
        EXPECT_EQ(button->titleLabel()->width(), side);
        EXPECT_EQ(Fonts::pixelSize(button->titleLabel()->font()), fontSize);
        // Cut after the second line.
        EXPECT_LE(button->titleLabel()->height(),
                  2 * button->titleLabel()->fontMetrics().lineSpacing());
        EXPECT_GT(button->titleLabel()->height(),
                  button->titleLabel()->fontMetrics().lineSpacing());
    }
    // A control: the keyboard clicks it.
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    press(button, Qt::Key_Space);
    press(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
}

TEST_F(OnboardingQuestionPagesTest, TheTaskButtonsTitleTakesTheHeightOfEachNewText) {
    auto* button = show(new OnboardingTaskButton);
    QLabel* title = button->titleLabel();
    // Before any text the title takes no height at all, not one empty line.
    EXPECT_EQ(title->height(), 0) << "laid out without a title";
    const int line = title->fontMetrics().lineSpacing();
    const QString oneLine = QStringLiteral("Games");
    const QString twoLines = QStringLiteral("Build apps and games");
    // The height is expressed in lines of the label's own font. The limits 1.2 and 2.2 leave room
    // for margins, while 1.5 separates one line from two.
    const auto lines = [&] { return double(title->height()) / line; };

    // Set, changed and emptied after the layout, with no resize.
    title->setText(oneLine);
    // waitFor polls because the new height may only appear after later events are processed, even
    // though the button is not resized.
    ASSERT_TRUE(waitFor([&] { return title->height() > 0; }));
    EXPECT_LE(lines(), 1.2);
    title->setText(twoLines);
    ASSERT_TRUE(waitFor([&] { return lines() > 1.5; }));
    EXPECT_LE(lines(), 2.2);
    title->setText(oneLine);
    ASSERT_TRUE(waitFor([&] { return lines() <= 1.2; }));
    title->clear();
    ASSERT_TRUE(waitFor([&] { return title->height() == 0; }));

    // Changed while the control was hidden.
    button->hide();
    title->setText(twoLines);
    button->show();
    // Read right after show() with no waiting, so text changed while the button was hidden must
    // already be laid out when it appears.
    EXPECT_GT(lines(), 1.5);
}

TEST_F(OnboardingQuestionPagesTest, TopicTileTicksWithACheckMark) {
    auto* tile = show(new LMROnboardingCollectionViewCell);
    tile->label()->setText(QStringLiteral("Python"));
    // Sized for its title in the font it is drawn in, so the whole title shows.
    const double titleWidth =
        QFontMetricsF(tile->label()->font()).horizontalAdvance(QStringLiteral("Python"));
    // The width is the title's advance plus 60 and the height is fixed at 38. A 50-point advance,
    // for example, gives 110×38.
    EXPECT_EQ(tile->sizeHint(), QSizeF(titleWidth + 60, 38).toSize());
    tile->resize(tile->sizeHint());
    processEvents();

    const auto pixel = [tile](QPointF point) {
        // The background view is grabbed on every call, so each read shows what is painted in the
        // current checked state.
        return tile->backgroundViewForCell()->grab().toImage().pixelColor(point.toPoint());
    };
    // Whole pixels inside the plus's crossing and inside the check mark's long stroke, and the
    // capsule's band right of them.
    const QPointF plusCentre(20, 19);
    const QPointF checkStroke(22, 17);
    const QPointF band(tile->width() - 25, 5);
    // Unchecked, the plus is medium grey on a very light grey capsule.
    EXPECT_EQ(pixel(plusCentre), Colors::qcolor(Color::mediumGray()));
    EXPECT_EQ(pixel(band), Colors::qcolor(Color::veryLightGray()));
    EXPECT_FALSE(tile->checked());

    tile->changeChecked();
    EXPECT_TRUE(tile->checked());
    // Checked, the white check mark is drawn on a purple capsule and the label turns white.
    EXPECT_EQ(pixel(checkStroke), QColor(Qt::white));
    EXPECT_EQ(pixel(band), Colors::qcolor(Color::tavoPurple()));
    EXPECT_EQ(textColor(tile->label()), QColor(Qt::white));

    tile->changeChecked();
    // A second changeChecked() brings back both the grey plus and the grey label text.
    EXPECT_EQ(pixel(plusCentre), Colors::qcolor(Color::mediumGray()));
    EXPECT_EQ(textColor(tile->label()), Colors::qcolor(Color::mediumGray()));
}

} // namespace
