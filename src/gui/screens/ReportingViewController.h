#pragma once

#include "gui/kit/KeyboardHandler.h"
#include "gui/kit/LMRViewController.h"

#include "core/app/ReportSheet.h"

#include <QList>
#include <QPointer>

#include <memory>

class QLabel;
class QVariantAnimation;

namespace quillo {

class DarkBlurView;
class ImageButton;
class Label;
class LayoutConstraint;
class LMRButton;
class LMRChapter;
class LMRLesson;
class OptionTableViewCell;
class RoundedCardView;
class TextView;

// The sheet on which the learner reports what is wrong with a lesson, or says why a chapter was
// not enjoyed, over a dark blur of the screen behind. It shows a title, three reasons, then, once
// one is chosen, a text of up to 1000 characters (optional unless the reason asks for it), and a
// wide button that sends the report or the feedback through the course service and closes the
// sheet without waiting for the answer. The button works once. The sheet closes also with the
// cross at the top right and with a click on the title or on the blur above the button, beside
// the reasons and the text included (while the text is being edited, that click only ends the
// editing); a chapter sheet closed that way sends its feedback without a reason, unless it
// already sent it. A lesson sheet shows the lesson's report identifier at the top left.
//
// Once a reason is chosen the focus leaves its row, which slides away: to the text, ringed, when
// the keyboard chose, else to the sheet.
//
// A screen makes it for its lesson or chapter and presents it animated (the warp transition);
// nothing comes back, the sheet dismisses itself and the presentation owns it.
//
// Object names for tests: "reportTitle", "reportFileLabel", "reportCloseButton", "reportButton",
// "reportContainer", "reportInputBlock", "reportOptionsTable", "reportOptionRow" (each row),
// "reportTextView", "reportPlaceholder".
class ReportingViewController : public LMRViewController, public KeyboardHandlerDelegate {
    Q_OBJECT
public:
    static constexpr int xButtonTop = 34;
    static constexpr int xButtonRight = 24;
    static constexpr int buttonBottom = 24;
    static constexpr int containerBottom = 24;
    static constexpr int phoneTitleSpacing = 40;
    static constexpr int padTitleSpacing = 52;
    static constexpr int margin = 8;
    static constexpr int tableBorderWidth = 2;
    static constexpr int tableCornerRadius = 8;
    static constexpr int textViewHeight = 100;
    static constexpr int textInset = 16;
    // Text views keep a few points between their inset and the text; the placeholder, which
    // draws its text 20 points in, lines up with the typed text only with them.
    static constexpr int lineFragmentPadding = 4;
    static constexpr int textCornerRadius = 8;
    static constexpr int placeholderTop = 16;
    static constexpr double textFontSize = 16;
    static constexpr double fileLabelFontSize = 14;
    static constexpr double pageDuration = 0.3;

    explicit ReportingViewController(std::shared_ptr<LMRLesson> lesson, QWidget* parent = nullptr);
    explicit ReportingViewController(std::shared_ptr<LMRChapter> chapter,
                                     QWidget* parent = nullptr);

    ReportingType type() const { return m_sheet.type(); }

    // The cross: a chapter sheet that sent nothing sends its feedback; then the sheet closes.
    void dismissController();
    // Moves the input area to its last page, the text page, animated; ends the editing on the way.
    // Nothing when it is there already.
    void scrollToLastPage();
    // Shows the placeholder over the text, or hides it.
    void showPlaceholderLabelWithShow(bool show);

    // KeyboardHandlerDelegate: the report button stays 16 points above the keyboard.
    LayoutConstraint* bottomConstraint() override { return m_reportButtonBottomConstraint; }
    void completion() override {}

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReportingViewController(ReportSheet sheet, QWidget* parent);

    void buildOptionsTable();
    void chooseOption(qsizetype index);
    void reportButtonPressed();
    void textChanged();
    void verifyReportButton();
    // The end of the move to the text page.
    void textPageShown();
    // Whether a press at the point (in the container) is on the sheet's background.
    bool isBackground(QPoint point) const;
    // Places the two pages of the input area for the share of the way to the text page.
    void layoutPages();
    void layoutViews();
    QString text() const;

    ReportSheet m_sheet;
    KeyboardHandler* m_keyboardHandler;
    LayoutConstraint* m_reportButtonBottomConstraint;

    DarkBlurView* m_bluredView = nullptr;
    QWidget* m_containerView = nullptr;
    QWidget* m_inputContainerView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QWidget* m_scrollView = nullptr;
    RoundedCardView* m_tableView = nullptr;
    QList<OptionTableViewCell*> m_rows;
    RoundedCardView* m_textCard = nullptr;
    TextView* m_textView = nullptr;
    Label* m_placeholderLabel = nullptr;
    LMRButton* m_reportButton = nullptr;
    ImageButton* m_closeButton = nullptr;
    QLabel* m_fileLabel = nullptr;

    // How far the input area has moved to its text page, 0 to 1.
    double m_pageProgress = 0;
    QPointer<QVariantAnimation> m_pageAnimation;
    // The text as last accepted, to take back an edit that would pass the limit.
    QString m_acceptedText;
    bool m_backgroundPressed = false;
    bool m_pressEndedEditing = false;
};

} // namespace quillo
