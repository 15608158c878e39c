#include "ViewTestSupport.h"

#include "gui/kit/FocusRing.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRSeparatorView.h"
#include "gui/kit/LMRSwitch.h"
#include "gui/kit/LMRTextField.h"
#include "gui/kit/LinkButton.h"
#include "gui/kit/TappableCell.h"
#include "gui/kit/TextView.h"
#include "gui/player/OrderingItemCell.h"
#include "gui/player/SelectionModuleView.h"
#include "gui/player/TextModuleLabelView.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <vector>

using namespace quillo;
using namespace quillo::test;
using namespace Qt::StringLiterals;

namespace {

// Controls of every kind the kit has, each made alone with room around it.
struct Control {
    const char* name;
    std::function<QWidget*()> make;
};

const Control controls[] = {
    {"LMRButton", [] { return new LMRButton(u"Go"_s, {}); }},
    {"LinkButton", [] { return new LinkButton; }},
    {"ImageButton", [] { return new ImageButton(u"nav-back"_s); }},
    {"LMRSwitch", [] { return new LMRSwitch; }},
    {"TappableCell", [] { return new TappableCell; }},
    {"ExerciseButton", [] { return new SelectionModuleView; }},
    {"PushButton", [] { return new QPushButton(u"Done"_s); }},
    {"ToolButton", [] { return new QToolButton; }},
    {"OrderingRow", [] { return new OrderingItemCell(StyledText(u"let x = 1"_s)); }},
    {"TextField", [] { return new LMRTextField; }},
    {"TextView", [] { return new TextView; }},
};

// Counts the pages a separator opens; goes with the separator.
class CountingOpener : public QObject, public LMRSeparatorViewDelegate {
public:
    CountingOpener(QObject* owner, int* opened) : QObject(owner), m_opened(opened) {}
    void openWeb(const QUrl&) override { ++*m_opened; }

private:
    int* m_opened;
};

// Every kind of control that is pressed: the kit's buttons, and the controls that are pressed as
// buttons are (a link, a separator that opens a page). Each counts its presses in `presses`.
struct PressableControl {
    const char* name;
    std::function<QWidget*(int* presses)> make;
};

QWidget* countingClicks(QAbstractButton* button, int* presses) {
    QObject::connect(button, &QAbstractButton::clicked, button, [presses] { ++*presses; });
    return button;
}

const PressableControl pressables[] = {
    {"LMRButton", [](int* n) { return countingClicks(new LMRButton(u"Go"_s, {}), n); }},
    {"LinkButton", [](int* n) { return countingClicks(new LinkButton, n); }},
    {"ImageButton", [](int* n) { return countingClicks(new ImageButton(u"nav-back"_s), n); }},
    {"LMRSwitch", [](int* n) { return countingClicks(new LMRSwitch, n); }},
    {"TappableCell", [](int* n) { return countingClicks(new TappableCell, n); }},
    {"ExerciseButton", [](int* n) { return countingClicks(new SelectionModuleView, n); }},
    {"PushButton", [](int* n) { return countingClicks(new QPushButton(u"Done"_s), n); }},
    {"Link",
     [](int* n) -> QWidget* {
         auto* link = new TextModuleLabelView(StyledText(u"docs"_s), QRectF(0, 0, 60, 20));
         link->setLink(QUrl(u"https://example.org/docs"_s));
         link->setFocusPolicy(Qt::StrongFocus);
         QObject::connect(link, &TextModuleLabelView::linkActivated, link, [n] { ++*n; });
         return link;
     }},
    {"LMRSeparatorView",
     [](int* n) -> QWidget* {
         auto* separator = new LMRSeparatorView;
         separator->setUrl(QUrl(u"https://example.org/terms"_s));
         separator->setDelegate(new CountingOpener(separator, n));
         return separator;
     }},
};

class KeyboardFocusTest : public ViewTest {
protected:
    // Three buttons side by side in a panel of the host, "first", "second" and "third".
    QWidget* threeButtons() {
        auto* panel = new QWidget;
        panel->setFixedSize(360, 60);
        for (const char* name : {"first", "second", "third"}) {
            auto* button = new QPushButton(QLatin1String(name), panel);
            button->setObjectName(QLatin1String(name));
            button->setGeometry(10 + 110 * int(panel->children().size() - 1), 10, 100, 40);
        }
        place(panel);
        return panel;
    }
    QWidget* button(QWidget* panel, const char* name) {
        return panel->findChild<QWidget*>(QLatin1String(name));
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, key, modifiers);
    }
};

} // namespace

// The ring is the keyboard's: Tab and Backtab show it on every kind of control, text fields
// included; a click or a screen's own choice shows none, and a click on the ringed control takes
// it away.
TEST_F(KeyboardFocusTest, OnlyTheKeyboardRingsAControlOfAnyKind) {
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        auto* holder = new QWidget;
        holder->setFixedSize(360, 80);
        QWidget* made = control.make();
        made->setParent(holder);
        made->setGeometry(40, 16, 200, 48);
        place(holder);

        made->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(made->hasFocus());
        EXPECT_FALSE(KeyboardFocus::showsRing(made));
        EXPECT_FALSE(showsFocusRing(made));
        made->clearFocus();
        made->setFocus(Qt::OtherFocusReason);
        EXPECT_FALSE(showsFocusRing(made)) << "a screen's own choice";
        made->clearFocus();
        made->setFocus(Qt::BacktabFocusReason);
        EXPECT_TRUE(KeyboardFocus::showsRing(made));
        EXPECT_TRUE(showsFocusRing(made));
        tap(made);
        EXPECT_FALSE(showsFocusRing(made)) << "a click on the ringed control";
        made->setFocus(Qt::TabFocusReason);
        made->clearFocus();
        EXPECT_FALSE(showsFocusRing(made));
        delete holder;
    }
}

// Return, Enter and Space press every kind of pressable control once, and once only for a held
// key; with a modifier they press nothing and go on to the view around the control.
TEST_F(KeyboardFocusTest, ReturnEnterAndSpacePressEveryPressableControlOnce) {
    for (const PressableControl& control : pressables) {
        SCOPED_TRACE(control.name);
        auto* around = new QWidget;
        around->setFixedSize(260, 80);
        int presses = 0;
        QWidget* made = control.make(&presses);
        made->setParent(around);
        made->setGeometry(20, 16, 200, 48);
        place(around);
        made->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_EQ(presses, 1) << "Return";
        press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(presses, 2) << "Enter";
        press(Qt::Key_Space);
        EXPECT_EQ(presses, 3) << "Space";
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(made, &held);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(made, &release);
        }
        EXPECT_EQ(presses, 3) << "a held key";
        for (const auto modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
                QKeyEvent modified(QEvent::KeyPress, key, modifier);
                QApplication::sendEvent(made, &modified);
                EXPECT_FALSE(modified.isAccepted()) << "left to the view around";
                QTest::keyRelease(made, key, modifier);
            }
        }
        EXPECT_EQ(presses, 3) << "with a modifier";
        delete around;
    }
}

// No arrow key moves the focus off a button by itself, nor presses it: the arrows go on to the
// view around, which may scroll or step through its rows. An exercise's buttons step to their
// neighbours, and at the group's end leave the key to the view around them too. In a row of
// buttons side by side, Left and Right step to the neighbour and stop at the row's ends; Up and
// Down go on.
TEST_F(KeyboardFocusTest, TheArrowsStepOnlyAnExercisesOptionsAndARowOfButtons) {
    class KeyRecorder : public QWidget {
    public:
        // Not a QList: Qt 6.4 compares an empty one with memcmp on a null pointer.
        std::vector<int> keys;

    protected:
        void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
    };
    const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    for (const PressableControl& control : pressables) {
        const bool exercise = control.name == std::string_view("ExerciseButton");
        // An exercise's options make a group of their own, never a row.
        for (const bool inRow : exercise ? QList<bool>{false} : QList<bool>{false, true}) {
            int presses = 0;
            QWidget* first = control.make(&presses);
            if (!qobject_cast<QAbstractButton*>(first)) {
                delete first;
                continue;
            }
            SCOPED_TRACE(std::string(control.name) + (inRow ? " in a row" : " alone"));
            auto* around = new KeyRecorder;
            around->setFixedSize(360, 60);
            auto* row = new QWidget(around);
            row->setGeometry(around->rect());
            if (inRow)
                KeyboardFocus::setButtonRow(row);
            first->setParent(row);
            first->setGeometry(10, 10, 100, 40);
            // A neighbour of the same kind, which Qt's buttons would move the focus to.
            QWidget* second = control.make(&presses);
            second->setParent(row);
            second->setGeometry(120, 10, 100, 40);
            place(around);
            QWidget* const buttons[] = {first, second};
            for (const int from : {0, 1}) {
                for (const Qt::Key key : arrows) {
                    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
                    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
                    const bool steps = exercise || (inRow && across);
                    // Where the step goes; at an exercise's end the key goes on, at a row's not.
                    const int to = steps ? int(forward) : from;
                    const bool passedOn = !steps || (exercise && to == from);
                    around->keys.clear();
                    buttons[from]->setFocus(Qt::TabFocusReason);
                    press(key);
                    EXPECT_EQ(QApplication::focusWidget(), buttons[to]) << from << " " << key;
                    EXPECT_EQ(around->keys, passedOn ? std::vector<int>{key} : std::vector<int>())
                        << from << " " << key;
                    if (to != from) {
                        EXPECT_TRUE(showsFocusRing(buttons[to]));
                    }
                }
            }
            EXPECT_EQ(presses, 0);
            delete around;
        }
    }
}

// Tab goes round what can be seen and takes input, and only that: a hidden, disabled, covered or
// clipped-away control is passed over, as is a scrolling area, whose controls are stops of their
// own and come into view when reached, and a text that only shows.
TEST_F(KeyboardFocusTest, TabPassesOverWhatCannotBeSeenAndBringsTheReachedIntoView) {
    auto* panel = new QWidget;
    panel->setFixedSize(360, 300);
    const auto add = [panel](const char* name, QRect frame, QWidget* parent = nullptr) {
        auto* button = new QPushButton(QLatin1String(name), parent ? parent : panel);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(frame);
        return button;
    };
    add("shown", {10, 10, 100, 30});
    add("hidden", {120, 10, 100, 30})->hide();
    add("disabled", {230, 10, 100, 30})->setEnabled(false);
    add("covered", {10, 50, 100, 30});
    auto* cover = new QWidget(panel);
    cover->setGeometry(0, 45, 200, 40);
    auto* clip = new QWidget(panel);
    clip->setGeometry(10, 100, 100, 30);
    add("clipped", {150, 0, 100, 30}, clip);
    auto* area = new QScrollArea(panel);
    area->setObjectName(u"area"_s);
    area->setGeometry(10, 140, 200, 100);
    auto* content = new QWidget;
    content->resize(180, 400);
    add("inView", {10, 10, 100, 30}, content);
    add("belowTheFold", {10, 340, 100, 30}, content);
    area->setWidget(content);
    add("last", {10, 260, 100, 30});
    // A text that only shows is no stop; one whose text the keyboard selects is.
    auto* shownText = new QTextEdit(u"Read me"_s, panel);
    shownText->setReadOnly(true);
    shownText->setTextInteractionFlags(Qt::NoTextInteraction);
    shownText->setGeometry(220, 140, 130, 40);
    auto* selectable = new QTextEdit(u"Copy me"_s, panel);
    selectable->setObjectName(u"selectable"_s);
    selectable->setReadOnly(true);
    selectable->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    selectable->setGeometry(220, 190, 130, 40);
    place(panel);
    window().setFocus(Qt::OtherFocusReason);
    cover->raise();

    EXPECT_EQ(tabStops(panel), (QStringList{u"shown"_s, u"inView"_s, u"belowTheFold"_s, u"last"_s,
                                            u"selectable"_s}));
    panel->findChild<QWidget*>(u"belowTheFold"_s)->setFocus(Qt::OtherFocusReason);
    area->verticalScrollBar()->setValue(0);
    panel->findChild<QWidget*>(u"inView"_s)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QWidget* reached = QApplication::focusWidget();
    ASSERT_EQ(reached->objectName(), u"belowTheFold"_s);
    EXPECT_TRUE(area->viewport()->rect().contains(
        QRect(reached->mapTo(area->viewport(), QPoint()), reached->size())))
        << "scrolled into view";
    EXPECT_TRUE(showsFocusRing(reached));
}

// Until the learner moves it, the focus is the window's own: the first Tab reaches the first
// stop, and Backtab the last.
TEST_F(KeyboardFocusTest, TheFirstTabReachesTheFirstStop) {
    QWidget* panel = threeButtons();
    window().setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button(panel, "first"));
    EXPECT_TRUE(showsFocusRing(button(panel, "first")));
    window().setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&window(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), button(panel, "third"));
}

// A multi-line field for prose passes Tab on; one that keeps its tabs types them.
TEST_F(KeyboardFocusTest, AProseFieldPassesTabOnAndACodeFieldTypesIt) {
    threeButtons();
    auto* fields = new QWidget;
    fields->setFixedSize(360, 60);
    auto* prose = new TextView(fields);
    prose->setGeometry(10, 10, 150, 40);
    auto* code = new QTextEdit(fields);
    code->setGeometry(180, 10, 150, 40);
    place(fields);
    prose->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_TRUE(prose->toPlainText().isEmpty());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(code->toPlainText(), u"\t"_s);
}

// A control that goes while it has the focus hands it on to the next stop, with the ring if it
// had it: the keyboard's place is not lost, and a click's does not light up.
TEST_F(KeyboardFocusTest, FocusThatHasToGoOnKeepsItsRingOrItsLackOfOne) {
    QWidget* panel = threeButtons();
    for (const bool byKeyboard : {true, false}) {
        SCOPED_TRACE(byKeyboard);
        button(panel, "first")->show();
        button(panel, "first")->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::MouseFocusReason);
        button(panel, "first")->hide();
        EXPECT_EQ(QApplication::focusWidget(), button(panel, "second"));
        EXPECT_EQ(showsFocusRing(button(panel, "second")), byKeyboard);
        button(panel, "second")->clearFocus();
    }
}

// The focus given back goes where it was, with its ring if it had one; where that can no
// longer take it, to the fallback, ringed only when the fallback is a stop.
TEST_F(KeyboardFocusTest, FocusGivenBackReturnsWithTheRingItHad) {
    QWidget* panel = threeButtons();
    struct Case {
        bool ringed;
        bool stillThere;
        const char* fallback;
        const char* expected;
        bool expectedRing;
    };
    const Case cases[] = {
        {true, true, "third", "second", true},
        {false, true, "third", "second", false},
        {true, false, "third", "third", true},
        {false, false, "third", "third", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ringed << c.stillThere);
        button(panel, "second")->setEnabled(true);
        button(panel, "second")->clearFocus();
        button(panel, "second")->setFocus(c.ringed ? Qt::TabFocusReason : Qt::MouseFocusReason);
        FocusReturn focus;
        focus.remember(&window());
        button(panel, "first")->setFocus(Qt::MouseFocusReason);
        if (!c.stillThere)
            button(panel, "second")->setEnabled(false);
        EXPECT_EQ(focus.giveBack(button(panel, c.fallback)), button(panel, c.expected));
        EXPECT_EQ(QApplication::focusWidget(), button(panel, c.expected));
        EXPECT_EQ(showsFocusRing(button(panel, c.expected)), c.expectedRing);
    }
    // With nowhere to go, it stays where it is.
    button(panel, "first")->setFocus(Qt::MouseFocusReason);
    FocusReturn gone;
    EXPECT_EQ(gone.giveBack(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), button(panel, "first"));
}

// One purple of one width, with a white edge inside it, and nothing of the platform's own: a
// push button with the focus shows no other frame.
TEST_F(KeyboardFocusTest, TheRingIsPurpleWithAWhiteEdgeAndThePlatformDrawsNoFrame) {
    auto* holder = new QWidget;
    holder->setFixedSize(200, 80);
    auto* done = new QToolButton(holder);
    done->setAutoRaise(true);
    done->setGeometry(40, 20, 100, 40);
    place(holder);
    done->setFocus(Qt::MouseFocusReason);
    const QImage clicked = holder->grab().toImage();
    done->clearFocus();
    const QImage unfocused = holder->grab().toImage();
    EXPECT_EQ(clicked, unfocused) << "the platform's focus frame shows";

    done->setFocus(Qt::TabFocusReason);
    const QImage ringed = window().grab().toImage();
    const QPoint corner = done->mapTo(&window(), QPoint(-int(FocusRing::outset), 20));
    EXPECT_EQ(ringed.pixelColor(corner), FocusRing::color());
    EXPECT_EQ(ringed.pixelColor(corner + QPoint(1, 0)), FocusRing::color());
    EXPECT_EQ(ringed.pixelColor(corner + QPoint(2, 0)), QColor(Qt::white));
}
