/*
 * Runs a modal report sheet on top of a ReportSheet, which holds the reasons, the texts, the
 * chosen option, and what sending and closing do. loadView builds the widgets, viewDidLoad wires
 * the keyboard handler and does a first layout, and resizes lay them out again. The input area is
 * one fixed-height widget holding two pages side by side, the reasons and the text card.
 * m_pageProgress slides the pages across, and choosing a reason animates it from 0 to 1. An event
 * filter re-places the pages on resize, notes when a mouse press ends the text editing, and turns
 * clicks on the container's background into a dismissal.
 */
#include "gui/screens/ReportingViewController.h"

#include "gui/kit/DarkBlurView.h"
#include "gui/kit/ImageButton.h"
#include "gui/kit/OptionTableViewCell.h"
#include "gui/screens/RoundedCardView.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRWarpAnimatorDelegate.h"
#include "gui/kit/Label.h"
#include "gui/kit/LayoutConstraint.h"
#include "gui/kit/TextView.h"

#include "core/analytics/AnalyticsService.h"
#include "core/constants/UIConstants.h"
#include "core/style/Device.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace quillo {

namespace {
const QColor placeholderColor = QColor(0xC6, 0xC6, 0xC6);

// Changes one colour role on a copy of the widget's palette and sets it back, so the widget's
// other roles are kept.
void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette colors = widget->palette();
    colors.setColor(role, color);
    widget->setPalette(colors);
}
} // namespace

// Both public constructors wrap their lesson or chapter in a ReportSheet and pass it to the
// private constructor, which does the shared setup.
ReportingViewController::ReportingViewController(std::shared_ptr<LMRLesson> lesson, QWidget* parent)
    : ReportingViewController(ReportSheet(std::move(lesson)), parent) {}

ReportingViewController::ReportingViewController(std::shared_ptr<LMRChapter> chapter,
                                                 QWidget* parent)
    : ReportingViewController(ReportSheet(std::move(chapter)), parent) {}

// The bottom constraint starts at minus buttonBottom, so the report button sits 24 above the
// bottom edge until the keyboard handler moves it.
ReportingViewController::ReportingViewController(ReportSheet sheet, QWidget* parent)
    : LMRViewController(parent), m_sheet(std::move(sheet)),
      m_keyboardHandler(new KeyboardHandler(this)),
      m_reportButtonBottomConstraint(new LayoutConstraint(-buttonBottom, this)) {
    setModalPresentationStyle(ModalPresentationStyle::custom);
    setTransitioningDelegate(std::make_shared<LMRWarpAnimatorDelegate>());
}

// Widgets created without a parent are reparented when they are added to a layout. The title, the
// reasons and the text card, which live inside m_scrollView, are placed by hand in layoutPages
// instead.
void ReportingViewController::loadView() {
    m_bluredView = new DarkBlurView(this);

    m_containerView = new QWidget;
    m_containerView->setObjectName(QStringLiteral("reportContainer"));
    // The container is filtered for mouse presses and releases; see eventFilter for the background
    // click that closes the sheet.
    m_containerView->installEventFilter(this);
    m_inputContainerView = new QWidget;
    m_inputContainerView->setObjectName(QStringLiteral("reportInputBlock"));

    m_titleLabel = new QLabel;
    m_titleLabel->setObjectName(QStringLiteral("reportTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setFont(Fonts::qfont(Font::title()));
    setTextColor(m_titleLabel, QPalette::WindowText, Qt::white);
    m_titleLabel->setText(m_sheet.title());

    // The input area: the reasons on its first page, the text on its second.
    m_scrollView = new QWidget;
    // The scroll view is filtered only for its Resize, which re-places both pages at the current
    // progress.
    m_scrollView->installEventFilter(this);
    // buildOptionsTable must run before the fixed height is set below, because that height is read
    // from the table.
    buildOptionsTable();
    m_textCard = new RoundedCardView(Qt::white, textCornerRadius, m_scrollView);
    m_textView = new TextView;
    m_textView->setObjectName(QStringLiteral("reportTextView"));
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->document()->setDocumentMargin(textInset);
    m_textView->setFont(Fonts::qfont(Font::mediumWithSize(textFontSize)));
    // The viewport does not fill its background, so the text card's white rounded background shows
    // through its corners.
    m_textView->viewport()->setAutoFillBackground(false);
    setTextColor(m_textView, QPalette::Text, Colors::qcolor(Color::mediumGray()));
    // The text view is filtered for FocusOut, so eventFilter can tell when a mouse press has ended
    // the editing.
    m_textView->installEventFilter(this);
    connect(m_textView, &QTextEdit::textChanged, this, &ReportingViewController::textChanged);
    auto* card = new QVBoxLayout(m_textCard);
    card->setContentsMargins(lineFragmentPadding, 0, lineFragmentPadding, 0);
    card->addWidget(m_textView);
    m_placeholderLabel = new Label(m_scrollView);
    m_placeholderLabel->setObjectName(QStringLiteral("reportPlaceholder"));
    m_placeholderLabel->setTextFormat(Qt::PlainText);
    m_placeholderLabel->setWordWrap(true);
    m_placeholderLabel->setFont(Fonts::qfont(Font::mediumWithSize(textFontSize)));
    setTextColor(m_placeholderLabel, QPalette::WindowText, placeholderColor);
    // The placeholder lies over the text card, so a click passes through it and reaches the text
    // view underneath.
    m_placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholderLabel->setText(m_sheet.placeholderText());
    // The input area's height is fixed at the table's height; the text card is placed at
    // textViewHeight within that same area.
    m_scrollView->setFixedHeight(m_tableView->height());

    auto* input = new QVBoxLayout(m_inputContainerView);
    input->setContentsMargins(0, margin, 0, margin);
    input->setSpacing(Device::iPad() ? padTitleSpacing : phoneTitleSpacing);
    input->addWidget(m_titleLabel);
    input->addWidget(m_scrollView);
    m_titleLabel->setContentsMargins(margin, 0, margin, 0);
    auto* container = new QVBoxLayout(m_containerView);
    container->setContentsMargins(0, 0, 0, 0);
    // Equal stretches above and below centre the input block vertically in the space left above
    // the report button.
    container->addStretch(1);
    container->addWidget(m_inputContainerView);
    container->addStretch(1);

    m_reportButton = new LMRButton;
    m_reportButton->setObjectName(QStringLiteral("reportButton"));
    m_reportButton->setButtonTitle(m_sheet.buttonTitle());
    m_reportButton->setFont(Fonts::qfont(UIConstants::buttonFont()));
    m_reportButton->setTitleNormalColor(Qt::white);
    m_reportButton->setBackgroundNormalColor(Colors::qcolor(Color::tavoPurple()));
    m_reportButton->setBackgroundDisabledColor(Colors::qcolor(Color::mediumGray()));
    m_reportButton->setCornerRadius(UIConstants::buttonCornerRadius);
    m_reportButton->setCursor(Qt::PointingHandCursor);
    connect(m_reportButton, &QAbstractButton::clicked, this,
            &ReportingViewController::reportButtonPressed);

    // The report button keeps clear of the keyboard; the input block centres above it.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(containerBottom);
    root->addWidget(m_containerView, 1);
    root->addWidget(m_reportButton, 0, Qt::AlignHCenter);
    // The constraint supplies the root layout's bottom margin, so when the keyboard handler
    // changes it the button and the centred block move together.
    m_reportButtonBottomConstraint->applyAsBottomMargin(root);

    // The close button and the file label are children of the view but outside the root layout;
    // layoutViews places both by hand.
    m_closeButton = new ImageButton(QStringLiteral("close-icon"), this);
    m_closeButton->setObjectName(QStringLiteral("reportCloseButton"));
    connect(m_closeButton, &QAbstractButton::clicked, this,
            &ReportingViewController::dismissController);
    setEscapeButton(m_closeButton);
    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("reportFileLabel"));
    m_fileLabel->setTextFormat(Qt::PlainText);
    m_fileLabel->setFont(Fonts::qfont(Font::mediumWithSize(fileLabelFontSize)));
    setTextColor(m_fileLabel, QPalette::WindowText, Colors::qcolor(Color::close()));
    // The file label is shown only when the sheet returns a value; otherwise it is hidden and left
    // empty.
    const std::optional<QString> file = m_sheet.fileLabelText();
    m_fileLabel->setText(file.value_or(QString()));
    m_fileLabel->setVisible(file.has_value());
}

// Builds one row per reporting option. Each row's index is captured by value, so each row chooses
// its own option. The margins equal the border width, so the rows sit inside the drawn border. The
// table is sized to the content width and its hinted height right away, because loadView reads
// that height to fix the input area's height.
void ReportingViewController::buildOptionsTable() {
    m_tableView = new RoundedCardView(Qt::white, tableCornerRadius, m_scrollView);
    m_tableView->setObjectName(QStringLiteral("reportOptionsTable"));
    m_tableView->setBorder(tableBorderWidth, Colors::qcolor(Color::border()));
    auto* rows = new QVBoxLayout(m_tableView);
    rows->setContentsMargins(tableBorderWidth, tableBorderWidth, tableBorderWidth,
                             tableBorderWidth);
    rows->setSpacing(0);
    for (qsizetype index = 0; index < m_sheet.reportingOptions().size(); ++index) {
        auto* row = new OptionTableViewCell;
        row->setObjectName(QStringLiteral("reportOptionRow"));
        row->titleLabel()->setText(m_sheet.reportingOptions().at(index).title);
        connect(row, &OptionTableViewCell::clicked, this, [this, index] { chooseOption(index); });
        rows->addWidget(row);
        m_rows.append(row);
    }
    m_tableView->resize(UIConstants::contentWidth(), m_tableView->sizeHint().height());
}

// The delegate is set only once the views exist. verifyReportButton then sets the button's first
// enabled state from the empty text.
void ReportingViewController::viewDidLoad() {
    m_keyboardHandler->setDelegate(this);
    verifyReportButton();
    layoutViews();
}

void ReportingViewController::viewDidAppear(bool) {
    // The screen is tracked on every appearance, not only the first.
    AnalyticsService::trackScreen(m_sheet.screenName());
}

void ReportingViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // A resize can arrive before loadView has created the widgets, which layoutViews dereferences.
    if (isViewLoaded())
        layoutViews();
}

// The blur fills the whole view and is lowered beneath its siblings. The cross is placed at the
// top right, inset by xButtonTop and xButtonRight.
void ReportingViewController::layoutViews() {
    m_bluredView->setGeometry(rect());
    m_bluredView->lower();
    m_reportButton->setFixedSize(UIConstants::buttonSize().toSize());
    const QSize cross = m_closeButton->sizeHint();
    const QRect crossFrame(width() - xButtonRight - cross.width(), xButtonTop, cross.width(),
                           cross.height());
    m_closeButton->setGeometry(crossFrame);
    // The file label starts where the reasons do and stands level with the cross.
    const int left = int(std::lround((width() - UIConstants::contentWidth()) / 2));
    const int labelHeight = m_fileLabel->sizeHint().height();
    m_fileLabel->setGeometry(left, crossFrame.center().y() - labelHeight / 2,
                             crossFrame.left() - left, labelHeight);
}

// Each page is the content width wide and centred on its own page width, and the text page sits
// one page width to the right. Progress shifts both left by progress times the page width. With a
// 375 page and 327 content, progress 0 puts the table at 24 and the text at 399; progress 1 puts
// the table at -351 and the text at 24.
void ReportingViewController::layoutPages() {
    const double pageWidth = m_scrollView->width();
    const double contentWidth = UIConstants::contentWidth();
    const double left = (pageWidth - contentWidth) / 2 - m_pageProgress * pageWidth;
    m_tableView->setGeometry(int(std::lround(left)), 0, int(contentWidth), m_tableView->height());
    const int textLeft = int(std::lround(left + pageWidth));
    m_textCard->setGeometry(textLeft, 0, int(contentWidth), textViewHeight);
    m_placeholderLabel->setGeometry(textLeft, placeholderTop, int(contentWidth),
                                    m_placeholderLabel->heightForWidth(int(contentWidth)));
}

// Once an option is recorded, later row clicks return here, so the selection cannot change. The
// placeholder is reloaded from the sheet after the choice.
void ReportingViewController::chooseOption(qsizetype index) {
    // The first choice moves to the text page for good.
    if (m_sheet.chosenOption())
        return;
    m_sheet.chooseOption(index);
    m_rows[index]->setSelected(true);
    m_placeholderLabel->setText(m_sheet.placeholderText());
    scrollToLastPage();
}

// A running animation is kept in a QPointer that clears itself when DeleteWhenStopped deletes it.
// By then the progress is 1, so either guard stops a second run. The animation starts from the
// current progress and re-places the pages on every value.
void ReportingViewController::scrollToLastPage() {
    if (m_pageProgress == 1 || m_pageAnimation)
        return;
    m_textView->clearFocus();
    auto* animation = new QVariantAnimation(this);
    m_pageAnimation = animation;
    animation->setStartValue(m_pageProgress);
    animation->setEndValue(1.0);
    animation->setDuration(AnimationDurations::fromSeconds(pageDuration));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pageProgress = value.toDouble();
        layoutPages();
    });
    connect(animation, &QAbstractAnimation::finished, this,
            &ReportingViewController::textPageShown);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ReportingViewController::textPageShown() {
    verifyReportButton();
    // The row that chose the reason has slid out of view with its page and hands the focus on:
    // to the text, ringed, when the keyboard chose, so that the learner types on; after a click
    // to the sheet, as the text waits for a click of its own and a click on the blur still
    // closes the sheet rather than ending an editing.
    QWidget* focused = QApplication::focusWidget();
    // The focus moves only if a row still holds it; if the learner has already put it elsewhere,
    // it stays there.
    if (!m_rows.contains(focused))
        return;
    const bool byKeyboard = KeyboardFocus::showsRing(focused);
    KeyboardFocus::giveFocus(byKeyboard ? static_cast<QWidget*>(m_textView) : this, byKeyboard);
}

// Each edit is checked against the sheet's limit. On refusal the cursor is moved back by the
// growth. For example, with 998 accepted characters and 5 pasted at position 10, the text is 1003
// long and the cursor is at 15, which is restored to 10. The blocker stops setPlainText from
// re-entering this slot.
void ReportingViewController::textChanged() {
    const QString current = text();
    if (!ReportSheet::acceptsText(current)) {
        // Refused whole: the text and the cursor go back to where they were before the edit.
        const qsizetype cursor =
            m_textView->textCursor().position() - (current.size() - m_acceptedText.size());
        const QSignalBlocker blocker(m_textView);
        m_textView->setPlainText(m_acceptedText);
        QTextCursor restored = m_textView->textCursor();
        restored.setPosition(int(qBound<qsizetype>(0, cursor, m_acceptedText.size())));
        m_textView->setTextCursor(restored);
        return;
    }
    // Only accepted text is stored. The placeholder shows exactly when the text is empty.
    m_acceptedText = current;
    showPlaceholderLabelWithShow(current.isEmpty());
    verifyReportButton();
}

void ReportingViewController::showPlaceholderLabelWithShow(bool show) {
    m_placeholderLabel->setVisible(show);
}

void ReportingViewController::verifyReportButton() {
    // The sheet decides the button's state from the current text, including whether text is
    // required for the chosen reason.
    m_reportButton->setEnabled(m_sheet.reportButtonEnabled(text()));
}

void ReportingViewController::reportButtonPressed() {
    // The button is re-checked after sending, so the sheet's state after send decides whether it
    // can be pressed again while the sheet is closing.
    m_sheet.send(text());
    verifyReportButton();
    dismissViewController(true);
}

void ReportingViewController::dismissController() {
    // The sheet's closing step receives the current text before the dismissal starts.
    m_sheet.closing(text());
    dismissViewController(true);
}

bool ReportingViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scrollView && event->type() == QEvent::Resize) {
        // m_pressEndedEditing is set only when the focus left the text by mouse. The zero-delay
        // timer clears it on the next turn of the event loop, so only the press that caused the
        // focus loss can read it.
        layoutPages();
    } else if (watched == m_textView && event->type() == QEvent::FocusOut) {
        // A press takes the focus before it is delivered: that press has ended the editing. It
        // may land outside the container (the Report button while it is off), so the note goes
        // once it has been delivered, not with the container's next press.
        m_pressEndedEditing = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        if (m_pressEndedEditing)
            QTimer::singleShot(0, this, [this] { m_pressEndedEditing = false; });
    } else if (watched == m_containerView && (event->type() == QEvent::MouseButtonPress ||
                                              event->type() == QEvent::MouseButtonRelease)) {
        // A click on the background closes the sheet, but not the click that ends the editing.
        const bool background =
            isBackground(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The press records whether it began on the background without ending an editing. The
        // release dismisses only if that press did and the release is on the background too, so a
        // drag from the background onto the reasons does not close the sheet. The container
        // consumes both events.
        if (event->type() == QEvent::MouseButtonPress) {
            const bool endedEditing = std::exchange(m_pressEndedEditing, false);
            m_backgroundPressed = background && !endedEditing;
        } else if (std::exchange(m_backgroundPressed, false) && background) {
            dismissController();
        }
        return true;
    }
    return LMRViewController::eventFilter(watched, event);
}

bool ReportingViewController::isBackground(QPoint point) const {
    // Everything but the reasons, whose rows take their clicks, and the text's box, which a
    // click reaches to type: the title and the blur around and beside the reasons included.
    const QWidget* touched = m_containerView->childAt(point);
    const auto within = [touched](const QWidget* area) {
        return area == touched || area->isAncestorOf(touched);
    };
    return !within(m_tableView) && !within(m_textCard);
}

// The plain text without formatting, as the sheet checks, sends and closes with it.
QString ReportingViewController::text() const {
    return m_textView->toPlainText();
}

} // namespace quillo
