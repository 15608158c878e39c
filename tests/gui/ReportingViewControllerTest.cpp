#include "StandInGuiTest.h"

#include "gui/kit/LMRButton.h"
#include "gui/kit/OptionTableViewCell.h"
#include "gui/kit/TextView.h"
#include "gui/screens/ReportingViewController.h"

#include "core/catalogue/LMRUniversity.h"
#include "core/content/LMRChapter.h"
#include "core/content/LMRLesson.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// The sheet over a host screen, for course 700 of tests/fixtures/player, with a signed-in
// learner whose requests reach the stand-in backend.
class ReportingViewControllerTest : public StandInGuiTest {
protected:
    // The base SetUp runs first, and the bundle is loaded before signing in. The identifier that
    // signIn returns is kept in learner, and every server lookup in these tests is keyed by it.
    void SetUp() override {
        StandInGuiTest::SetUp();
        useFixtureBundle(u"player"_s);
        learner = signIn(u"ada@example.com"_s);
    }

    // What the learner sent, once the stand-in has it.
    QList<standin::Submission> sent(bool feedback) {
        // The lambda reads the server again on every call instead of keeping a copy, so the wait
        // sees submissions as they arrive.
        const auto stored = [this, feedback] {
            return feedback ? server.feedback(learner) : server.reports(learner);
        };
        // The result of waitFor is ignored here. If nothing arrives in time, the empty list is
        // returned and the callers' size assertions fail instead.
        waitFor([&] { return !stored().isEmpty(); });
        // Pending events get a turn before the final read, so a request queued just behind the
        // first one can still show up in the count.
        processEvents();
        return stored();
    }

    // Each call looks up the first chapter of the first tutorial again from the shared university.
    // Tests can therefore compare the sheet against the same objects they presented.
    static std::shared_ptr<LMRChapter> chapter() {
        return LMRUniversity::sharedUniversity().allTutorials().first()->chapters().first();
    }

    // The subject can be a lesson or a chapter and is moved into the sheet. EXPECT rather than
    // ASSERT means a sheet that never shows is still returned. Callers hold it in a QPointer so
    // they can tell when it has been deleted.
    template <typename Subject> ReportingViewController* present(Subject subject) {
        auto* sheet = new ReportingViewController(std::move(subject));
        host()->presentViewController(sheet, true);
        EXPECT_TRUE(waitFor([sheet] { return sheet->isVisible(); }));
        return sheet;
    }
    template <typename Widget = QWidget>
    static Widget* child(const ReportingViewController* sheet, const char* name) {
        // findChild looks up the object by name. It returns null when no child has that name or
        // when the child is not of the asked type.
        return sheet->findChild<Widget*>(QLatin1String(name));
    }
    // Chooses a reason and waits until the reasons have slid out for the text page.
    static void choose(ReportingViewController* sheet, qsizetype row) {
        QWidget* table = child(sheet, "reportOptionsTable");
        // Rows are taken in findChildren order, so row must be a valid index among the option
        // cells.
        tap(sheet->findChildren<OptionTableViewCell*>()[row]);
        EXPECT_EQ(sheet->findChildren<OptionTableViewCell*>()[row]->indicatorImageName(),
                  u"checkmark-purple"_s);
        // A right edge below zero means the whole table has slid past the sheet's left edge, which
        // leaves the text page in view.
        EXPECT_TRUE(waitFor([table] { return table->geometry().right() < 0; }));
    }
    // The result is true only if the host has nothing presented and the QPointer has been cleared.
    // The cleared pointer shows that the sheet was actually deleted and not just hidden.
    // processEvents lets a deferred deletion run before that check.
    bool gone(const QPointer<ReportingViewController>& sheet) {
        const bool dismissed = waitFor([this] { return !host()->presentedViewController(); });
        processEvents();
        return dismissed && !sheet;
    }

    QString learner;
};

} // namespace

// The Report button stays off until a reason is chosen. Row 2 also needs some typed text before
// the button turns on.
TEST_F(ReportingViewControllerTest, TheReportButtonSendsOneRequestAndThenStaysOff) {
    QPointer<ReportingViewController> sheet = present(chapter()->lessonsAndChallenges().first());
    auto* button = child<LMRButton>(sheet, "reportButton");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(child<QLabel>(sheet, "reportFileLabel")->text(),
              chapter()->lessonsAndChallenges().first()->lessonReportIdentifier());
    EXPECT_EQ(events(u"screen_view"_s).last().value(u"screen_name"_s), u"report_lesson"_s);
    // An unchosen row shows the circle. Choosing a row turns it to the purple checkmark, which
    // choose asserts.
    EXPECT_EQ(sheet->findChildren<OptionTableViewCell*>()[2]->indicatorImageName(),
              u"checkmark-circle"_s);

    choose(sheet, 2);
    EXPECT_FALSE(button->isEnabled()) << "this reason asks for an explanation";
    auto* text = child<TextView>(sheet, "reportTextView");
    text->setFocus();
    QTest::keyClicks(text, u"Step 3 shows the wrong output"_s);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(child(sheet, "reportPlaceholder")->isVisible());

    // The first tap turns the button off. The second tap lands on a disabled button, so the server
    // must still hold exactly one report.
    tap(button);
    EXPECT_FALSE(button->isEnabled());
    tap(button);
    ASSERT_TRUE(gone(sheet));
    const auto reports = sent(false);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].tutorialId, 700);
    EXPECT_EQ(reports[0].targetId, 7001);
    // Row 2 is sent as the reportOption "other", along with the typed text and the tutorial
    // version.
    EXPECT_EQ(reports[0].body,
              (QJsonObject{{u"tutorialVersion"_s, 3},
                           {u"reportOption"_s, u"other"_s},
                           {u"reportText"_s, u"Step 3 shows the wrong output"_s}}));
    // The analytics event is logged only once the request has finished, so it is awaited
    // separately from the report.
    ASSERT_TRUE(waitFor([] { return !events(u"report_lesson"_s).isEmpty(); }));
    EXPECT_EQ(events(u"report_lesson"_s)[0].value(u"succcess"_s), u"true"_s);
}

TEST_F(ReportingViewControllerTest, AnEditThatWouldPassTheLimitIsRefusedWhole) {
    QPointer<ReportingViewController> sheet = present(chapter()->lessonsAndChallenges().first());
    // Row 0 needs no text, so the button turns on without typing. It is awaited because the button
    // may enable only after the slide.
    choose(sheet, 0);
    auto* text = child<TextView>(sheet, "reportTextView");
    QWidget* placeholder = child(sheet, "reportPlaceholder");
    EXPECT_TRUE(placeholder->isVisible());
    QWidget* button = child(sheet, "reportButton");
    EXPECT_TRUE(waitFor([button] { return button->isEnabled(); })) << "this reason needs no text";

    text->setFocus();
    // Trace of the 1000-character limit. The 999 inserted characters plus the typed b make exactly
    // 1000, which is accepted. Typing c would make 1001, and pasting the six letters would make
    // 1006. Both are refused completely rather than cut to fit, so the text and the cursor stay at
    // 1000.
    text->insertPlainText(QString(999, u'a'));
    QTest::keyClicks(text, u"b"_s);
    EXPECT_EQ(text->toPlainText().size(), 1000);
    QTest::keyClicks(text, u"c"_s);
    text->insertPlainText(u"pasted"_s);
    EXPECT_EQ(text->toPlainText(), QString(999, u'a') + u'b');
    EXPECT_EQ(text->textCursor().position(), 1000);

    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(text->toPlainText().size(), 999) << "deleting is always taken";
    text->clear();
    EXPECT_TRUE(placeholder->isVisible());
}

TEST_F(ReportingViewControllerTest, TheTextPageAndThePlaceholderAnswerTheirOwnOperations) {
    QPointer<ReportingViewController> sheet = present(chapter()->lessonsAndChallenges().first());
    QWidget* table = child(sheet, "reportOptionsTable");
    QWidget* text = child(sheet, "reportTextView");
    // The table's geometry before any scrolling marks where the visible page sits. The text box is
    // expected to end up at that same x.
    const QRect textPage = table->geometry();
    sheet->scrollToLastPage();
    // The second call comes while the first slide is still running. It must not push the pages on
    // past the last one.
    sheet->scrollToLastPage();
    ASSERT_TRUE(waitFor([&] { return table->geometry().right() < 0; }));
    finishAnimations();
    // The text stands where the reasons stood; no reason is chosen, so nothing can be sent.
    EXPECT_EQ(text->parentWidget()->geometry().x(), textPage.x());
    EXPECT_FALSE(child(sheet, "reportButton")->isEnabled());
    sheet->scrollToLastPage();
    finishAnimations();
    EXPECT_EQ(text->parentWidget()->geometry().x(), textPage.x()) << "it stays on the last page";

    QWidget* placeholder = child(sheet, "reportPlaceholder");
    EXPECT_TRUE(placeholder->isVisible());
    sheet->showPlaceholderLabelWithShow(false);
    EXPECT_FALSE(placeholder->isVisible());
    sheet->showPlaceholderLabelWithShow(true);
    EXPECT_TRUE(placeholder->isVisible());
}

// Any click on the sheet but on the reasons and the text closes it, and a chapter sheet sends
// its feedback as it goes.
TEST_F(ReportingViewControllerTest, AClickClosesTheSheetAnywhereButOnTheReasonsAndTheText) {
    // When onTextPage is set, row 0 is chosen first. The closes flag says whether the click should
    // dismiss the sheet.
    struct Case {
        const char* name;
        bool onTextPage;
        // The widget clicked and where in it.
        const char* widget;
        std::function<QPoint(const QWidget* widget)> point;
        bool closes;
    };
    const auto centre = [](const QWidget* widget) { return widget->rect().center(); };
    // This point lies halfway between the parent's left edge and the widget. For example, a table
    // at x 40 gives the point -20, which is 20 points into the margin beside the reasons.
    const auto leftOf = [](const QWidget* widget) {
        return QPoint(-widget->x() / 2, widget->height() / 2);
    };
    const Case cases[] = {
        {"the title", false, "reportTitle", centre, true},
        {"the blur beside the reasons", false, "reportOptionsTable", leftOf, true},
        {"the blur above", false, "reportInputBlock",
         [](const QWidget* block) { return QPoint(block->width() / 2, -20); }, true},
        {"a row", false, "reportOptionRow", centre, false},
        {"the text", true, "reportTextView", centre, false},
        {"the blur below the text", true, "reportTextView",
         [](const QWidget* text) { return QPoint(text->width() / 2, text->height() + 10); }, true},
    };
    // Each dismissal of a chapter sheet adds one feedback on the server. The expected count
    // therefore grows by one per case, whether the sheet was closed by the click or by
    // dismissController.
    qsizetype closed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ReportingViewController> sheet = present(chapter());
        if (c.onTextPage)
            choose(sheet, 0);
        const QWidget* widget = child(sheet, c.widget);
        // This guard makes sure the chosen point still falls inside the sheet. Otherwise the click
        // would test something beside the sheet instead.
        ASSERT_TRUE(QRect(QPoint(), sheet->size()).contains(widget->mapTo(sheet, c.point(widget))))
            << "on the sheet";
        // The click goes to the window handle so that Qt's own hit-testing decides which widget
        // receives it.
        QTest::mouseClick(sheet->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(sheet->window(), c.point(widget)));
        if (c.closes) {
            ASSERT_TRUE(gone(sheet));
            ++closed;
            ASSERT_TRUE(waitFor([&] { return server.feedback(learner).size() == closed; }));
            continue;
        }
        processEvents();
        EXPECT_EQ(host()->presentedViewController(), sheet.data());
        if (c.onTextPage) {
            EXPECT_TRUE(widget->hasFocus()) << "the click reaches the text";
            // Keys go to whatever widget has focus, which proves that the click handed focus to
            // the text.
            QTest::keyClicks(QApplication::focusWidget(), u"Typed"_s);
            EXPECT_EQ(child<TextView>(sheet, "reportTextView")->toPlainText(), u"Typed"_s);
        } else {
            // The check expects the click on the row found by that name to have chosen the first
            // option.
            EXPECT_EQ(sheet->findChildren<OptionTableViewCell*>()[0]->indicatorImageName(),
                      u"checkmark-purple"_s);
        }
        // Closing explicitly makes every case that stayed open still send exactly one feedback.
        sheet->dismissController();
        ASSERT_TRUE(gone(sheet));
        ++closed;
        ASSERT_TRUE(waitFor([&] { return server.feedback(learner).size() == closed; }));
    }
}

// While the learner types, a click beside the text ends the typing and only that: on the
// title, on the rim of the text's box (neither the text nor the background), or on the Report
// button while it is off. The next click on the blur closes the sheet, which sends the feedback.
TEST_F(ReportingViewControllerTest, WhileTypingAClickBesideOnlyEndsTheTypingAndTheNextCloses) {
    struct Case {
        const char* name;
        qsizetype reason;
        QString typed;
        // Where the click that ends the typing lands, in the sheet.
        std::function<QPoint(const ReportingViewController* sheet)> point;
        QString option;
    };
    // The returned function maps the named widget's centre into sheet coordinates, because the
    // click is computed from the sheet.
    const auto centreOf = [](const char* name) {
        return [name](const ReportingViewController* sheet) {
            const QWidget* widget = child(sheet, name);
            return widget->mapTo(sheet, widget->rect().center());
        };
    };
    const Case cases[] = {
        {"the title", 1, u"Too fast"_s, centreOf("reportTitle"), u"too_difficult"_s},
        {"the rim of the text's box", 1, u"Too fast"_s,
         [](const ReportingViewController* sheet) {
             const QWidget* box = child(sheet, "reportTextView")->parentWidget();
             // x 1 sits just inside the box's left edge at mid-height. That point is on the rim,
             // not on the text or the background.
             return box->mapTo(sheet, QPoint(1, box->height() / 2));
         },
         u"too_difficult"_s},
        {"the Report button while it is off", 2, QString(), centreOf("reportButton"), u"other"_s},
    };
    qsizetype closed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ReportingViewController> sheet = present(chapter());
        // A chapter sheet hides the file label, which a lesson sheet fills with its report
        // identifier.
        EXPECT_FALSE(child(sheet, "reportFileLabel")->isVisible());
        choose(sheet, c.reason);
        auto* text = child<TextView>(sheet, "reportTextView");
        tap(text);
        ASSERT_TRUE(text->hasFocus());
        QTest::keyClicks(text, c.typed);
        EXPECT_EQ(child(sheet, "reportButton")->isEnabled(), !c.typed.isEmpty());

        QTest::mouseClick(sheet->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          sheet->mapTo(sheet->window(), c.point(sheet)));
        // The click only takes focus from the text. The sheet stays up and no feedback is sent
        // yet.
        EXPECT_FALSE(text->hasFocus());
        processEvents();
        EXPECT_EQ(host()->presentedViewController(), sheet.data());
        EXPECT_EQ(server.feedback(learner).size(), closed);

        // Once typing has ended, a click on the title closes the sheet, as it does in the previous
        // test.
        tap(child(sheet, "reportTitle"));
        ASSERT_TRUE(gone(sheet));
        ++closed;
        ASSERT_TRUE(waitFor([&] { return server.feedback(learner).size() == closed; }));
        const standin::Submission feedback = server.feedback(learner).last();
        EXPECT_EQ(feedback.targetId, 70);
        // The feedback body carries the option and the text even when the text is empty, as in the
        // Report-button case.
        EXPECT_EQ(feedback.body, (QJsonObject{{u"tutorialVersion"_s, 3},
                                              {u"enjoy"_s, false},
                                              {u"feedbackOption"_s, c.option},
                                              {u"feedbackText"_s, c.typed}}));
    }
}

// The chosen row slides away with the reasons: the keyboard goes on to the text, ringed, to
// type at once; after a click the sheet holds the focus, and the next click on the blur closes
// it.
TEST_F(ReportingViewControllerTest, AfterAReasonTheFocusLeavesItsRowForTheTextOrTheSheet) {
    for (const bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard ? "keyboard" : "click");
        QPointer<ReportingViewController> sheet =
            present(chapter()->lessonsAndChallenges().first());
        QWidget* table = child(sheet, "reportOptionsTable");
        auto* row = sheet->findChildren<OptionTableViewCell*>()[2];
        if (byKeyboard) {
            // The tab focus reason makes the row behave as if it were reached by keyboard. Space
            // then chooses it.
            row->setFocus(Qt::TabFocusReason);
            QTest::keyClick(row, Qt::Key_Space);
        } else {
            tap(row);
        }
        ASSERT_TRUE(waitFor([table] { return table->geometry().right() < 0; }));
        finishAnimations();

        auto* text = child<TextView>(sheet, "reportTextView");
        QWidget* button = child(sheet, "reportButton");
        if (byKeyboard) {
            // After a keyboard choice, focus moves on to the text with a ring, so typing works at
            // once. Row 2 needs text, so the button enables only after typing.
            EXPECT_EQ(QApplication::focusWidget(), text);
            EXPECT_TRUE(showsFocusRing(text));
            QTest::keyClicks(QApplication::focusWidget(), u"Wrong output"_s);
            EXPECT_EQ(text->toPlainText(), u"Wrong output"_s);
            EXPECT_TRUE(button->isEnabled());
            sheet->dismissController();
        } else {
            // After a click, the sheet keeps the focus and the row shows no ring. The click 20
            // points above the input block then lands on the blur and closes the sheet.
            EXPECT_EQ(QApplication::focusWidget(), sheet.data());
            EXPECT_FALSE(showsFocusRing(row));
            EXPECT_FALSE(button->isEnabled()) << "this reason asks for an explanation";
            const QWidget* block = child(sheet, "reportInputBlock");
            QTest::mouseClick(sheet->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              block->mapTo(sheet->window(), QPoint(block->width() / 2, -20)));
        }
        ASSERT_TRUE(gone(sheet));
    }
}

TEST_F(ReportingViewControllerTest, AChapterSheetClosedAtOnceSendsItsFeedbackWithoutAReason) {
    QPointer<ReportingViewController> sheet = present(chapter());
    // The close button sends the feedback. The later dismissController must not send it a second
    // time, which the size check confirms.
    tap(child(sheet, "reportCloseButton"));
    sheet->dismissController();
    ASSERT_TRUE(gone(sheet));
    const auto feedback = sent(true);
    ASSERT_EQ(feedback.size(), 1);
    // With no reason chosen, the body has only the version and enjoy, without an option or text
    // key.
    EXPECT_EQ(feedback[0].body, (QJsonObject{{u"tutorialVersion"_s, 3}, {u"enjoy"_s, false}}));
}

TEST_F(ReportingViewControllerTest, EscapeClosesTheSheetAsItsCloseButtonDoes) {
    QPointer<ReportingViewController> sheet = present(chapter());
    // From the reasons' table, where the focus would be.
    QTest::keyClick(child(sheet, "reportOptionsTable"), Qt::Key_Escape);
    ASSERT_TRUE(gone(sheet));
    const auto feedback = sent(true);
    ASSERT_EQ(feedback.size(), 1) << "closing sends the chapter feedback, once";
    EXPECT_EQ(feedback[0].body, (QJsonObject{{u"tutorialVersion"_s, 3}, {u"enjoy"_s, false}}));
}

TEST_F(ReportingViewControllerTest,
       WhatTheButtonSentAndTheBackendRefusedIsToldAfterTheSheetHasGone) {
    server.addFault({u"POST"_s, u"/api/v1/tutorials/700/"_s, 500, R"({"code": "down"})"});
    // Closed with its cross: the feedback goes out and is refused, and nothing is told.
    QPointer<ReportingViewController> sheet = present(chapter());
    tap(child(sheet, "reportCloseButton"));
    ASSERT_TRUE(gone(sheet));
    // Waiting for the feedback event lets the first request finish before the second sheet
    // appears. Any alert it raised would then already be counted.
    ASSERT_TRUE(waitFor([] { return !events(u"chapter_feedback"_s).isEmpty(); }));

    // The same QPointer is reused for the second sheet. It was cleared when the first sheet was
    // deleted.
    sheet = present(chapter()->lessonsAndChallenges().first());
    choose(sheet, 0);
    QWidget* button = child(sheet, "reportButton");
    ASSERT_TRUE(waitFor([button] { return button->isEnabled(); }));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(gone(sheet));
    ASSERT_TRUE(waitFor([] { return !events(u"report_lesson"_s).isEmpty(); }));
    processEvents();
    // Exactly one alert is expected. It is the refused report, shown after its sheet has gone,
    // while the refused feedback raises no alert.
    ASSERT_EQ(alerts->size(), 1);
    EXPECT_EQ(alerts->first().title, localized("NotSentTitle"));
    EXPECT_EQ(alerts->first().message, localized("ReportNotSentMessage"));
    EXPECT_EQ(events(u"report_lesson"_s).first().value(u"succcess"_s), u"false"_s);
}
