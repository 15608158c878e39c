/*
 * Builds the goal picker's widgets and keeps them in step with a GoalPicker, which holds the
 * options and the selection. loadView creates and wires the widgets. viewDidLoad fills texts and
 * colours, makes one row per picker option, then preselects the learner's goal, after a backend
 * read when someone is logged in. Each change of selection goes to the picker and then to
 * reloadData, which redraws every row from it. The cross sits outside the layouts, so it is placed
 * by hand on appearance and on each resize. The buttons only report to the delegate.
 */
#include "gui/achievements/SetGoalViewController.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/OptionTableViewCell.h"
#include "gui/kit/View.h"
#include "gui/screens/RoundedCardView.h"

#include "core/achievements/AchievementsService.h"
#include "core/analytics/AnalyticsService.h"
#include "core/backend/User.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/UIConstants.h"
#include "core/platform/Localization.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace quillo {

SetGoalViewController::SetGoalViewController(QWidget* parent) : LMRViewController(parent) {}

void SetGoalViewController::loadView() {
    m_logoImageView = new QLabel;
    m_logoImageView->setObjectName(QStringLiteral("setGoalLogo"));
    m_logoImageView->setAlignment(Qt::AlignCenter);

    m_titleLabel = new QLabel;
    m_titleLabel->setObjectName(QStringLiteral("setGoalTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);

    // The rows are inset by the border width, qRound(2) = 2 px on each side, so they sit inside
    // the border that viewDidLoad gives the card.
    m_tableView = new RoundedCardView(Qt::white, tableCornerRadius);
    m_tableView->setObjectName(QStringLiteral("setGoalTable"));
    auto* rows = new QVBoxLayout(m_tableView);
    const int border = qRound(tableBorderWidth);
    rows->setContentsMargins(border, border, border, border);
    rows->setSpacing(0);

    m_setGoalButton = new LMRButton;
    m_setGoalButton->setObjectName(QStringLiteral("setGoalButton"));
    m_setGoalButton->setCursor(Qt::PointingHandCursor);
    connect(m_setGoalButton, &QAbstractButton::clicked, this, &SetGoalViewController::setGoal);

    m_dontSetGoalButton = new LMRButton;
    m_dontSetGoalButton->setObjectName(QStringLiteral("dontSetGoalButton"));
    m_dontSetGoalButton->setCursor(Qt::PointingHandCursor);
    connect(m_dontSetGoalButton, &QAbstractButton::clicked, this,
            &SetGoalViewController::dontSetGoal);

    // The logo, title and table centred in the room above the two buttons, scrolling where a
    // short window leaves them too little.
    auto* content = new QWidget;
    // Kept as a member because applyDeviceLook sets its spacing again whenever the device profile
    // changes.
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setContentsMargins(containerMargin, containerMargin, containerMargin,
                                        containerMargin);
    m_contentLayout->addWidget(m_logoImageView, 0, Qt::AlignHCenter);
    m_contentLayout->addWidget(m_titleLabel);
    m_contentLayout->addWidget(m_tableView, 0, Qt::AlignHCenter);
    auto* container = new QWidget;
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(containerMargin, 0, containerMargin, 0);
    containerLayout->addStretch(1);
    containerLayout->addWidget(content);
    containerLayout->addStretch(1);

    auto* root = new QVBoxLayout(this);
    root->setSpacing(0);
    // Stretch factor 1 gives the scroll area all the height the two buttons and the spacing
    // between them leave.
    root->addWidget(View::clearScrollArea(container, true), 1);
    root->addWidget(m_dontSetGoalButton, 0, Qt::AlignHCenter);
    root->addSpacing(qRound(UIConstants::defaultPadding));
    root->addWidget(m_setGoalButton, 0, Qt::AlignHCenter);

    // On top of everything else.
    m_closeButton = new LMRButton(this);
    m_closeButton->setObjectName(QStringLiteral("setGoalCloseButton"));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &QAbstractButton::clicked, this, &SetGoalViewController::dontSetGoal);
    setEscapeButton(m_closeButton);
}

void SetGoalViewController::viewDidLoad() {
    QPalette background = palette();
    background.setColor(QPalette::Window, Colors::qcolor(Color::background()));
    setPalette(background);
    setAutoFillBackground(true);
    setTitle(localized("SetYourGoal"));
    // The options must exist before the loop below, which makes one cell per option; the cell
    // count is fixed from then on.
    m_picker.setupOptions();

    // Without the logo the label stays empty and takes no picture.
    if (GoalPicker::showsLogo(navigationController() != nullptr))
        m_logoImageView->setPixmap(QPixmap::fromImage(Image::named(QStringLiteral("trophy"))));

    m_titleLabel->setText(localized("SetYourGoal"));
    QPalette titleColors = m_titleLabel->palette();
    titleColors.setColor(QPalette::WindowText, Colors::qcolor(Color::title()));
    m_titleLabel->setPalette(titleColors);

    m_tableView->setBorder(tableBorderWidth, Colors::qcolor(Color::border()));
    // The row index is captured by value, so each cell reports its own row when clicked.
    for (qsizetype row = 0; row < m_picker.options().size(); ++row) {
        auto* cell = new OptionTableViewCell;
        cell->setObjectName(QStringLiteral("setGoalOption%1").arg(row));
        connect(cell, &OptionTableViewCell::clicked, this, [this, row] { tableDidSelectRow(row); });
        m_tableView->layout()->addWidget(cell);
        m_cells.append(cell);
    }
    // Tab goes down the screen, then to the cross.
    QList<QWidget*> order(m_cells.cbegin(), m_cells.cend());
    order << m_dontSetGoalButton << m_setGoalButton << m_closeButton;
    KeyboardFocus::orderFocusChain(this, order);
    // Fills titles and subtitles now; nothing is selected yet, since the preselection below may
    // wait for the backend.
    reloadData();

    m_setGoalButton->setButtonTitle(localized("SetGoal"));
    m_setGoalButton->setFont(Fonts::qfont(Font::mediumWithSize(setGoalFontSize)));
    m_setGoalButton->setBackgroundNormalColor(Colors::qcolor(Color::quilloBlue()));
    m_setGoalButton->setCornerRadius(UIConstants::buttonCornerRadius);

    m_dontSetGoalButton->setButtonTitle(localized("DontSetGoal"));
    m_dontSetGoalButton->setTitleNormalColor(Colors::qcolor(Color::lightGray()));
    m_dontSetGoalButton->setFont(Fonts::qfont(Font::mediumWithSize(dontSetGoalFontSize)));

    // The cross is drawn white for dark backdrops; here it takes the close colour.
    m_closeButton->setButtonImage(Image::tintedImageWithColor(
        Image::named(QStringLiteral("close-icon")), Colors::qcolor(Color::close())));
    m_closeButton->setContentEdgeInsets({});
    m_closeButton->hide();

    // Runs once the layouts from loadView exist, and again on each device profile change.
    applyDeviceLook();

    SetGoalViewControllerDelegate* delegate = m_delegate.get();
    // Asked only here; without a delegate the button stays visible.
    m_dontSetGoalButton->setHidden(delegate && delegate->dismissButtonHidden());

    // With no one logged in there is nothing to fetch, so the preselection uses the goal already
    // known at once.
    if (!User::shared()->identifier()) {
        selectUserGoal();
        return;
    }
    // A failed read is not the learner's concern: the goal already known is preselected, as
    // after an answer.
    const QPointer<SetGoalViewController> screen(this);
    // The QPointer turns a reply that arrives after the screen is destroyed into a no-op.
    const auto preselect = [screen] {
        if (screen)
            screen->selectUserGoal();
    };
    AchievementsService::shared().fetchGoalWithSuccess(
        preselect, [preselect](const HttpError&) { preselect(); });
}

void SetGoalViewController::applyDeviceLook() {
    // The table and "DontSetGoal" share the content width; only the bottom of the root layout gets
    // a margin.
    const int width = qRound(UIConstants::contentWidth());
    m_titleLabel->setFont(Fonts::qfont(Font::title()));
    m_tableView->setFixedWidth(width);
    m_setGoalButton->setFixedSize(UIConstants::buttonSize().toSize());
    m_dontSetGoalButton->setFixedWidth(width);
    m_contentLayout->setSpacing(qRound(UIConstants::scaledSpacing()));
    layout()->setContentsMargins(0, 0, 0, qRound(UIConstants::layoutMargins().bottom()));
}

void SetGoalViewController::deviceProfileDidChange(const DeviceProfile&) {
    applyDeviceLook();
}

void SetGoalViewController::viewWillAppear(bool) {
    // Decided here: a presented screen learns its presenter only after its view has loaded.
    m_closeButton->setHidden(GoalPicker::closeButtonHidden(presentingViewController() != nullptr,
                                                           navigationController() != nullptr,
                                                           m_hideCloseButton));
    // Placed again here because visibility and the window width may both have changed since load.
    placeCloseButton();
}

void SetGoalViewController::viewDidAppear(bool) {
    // Tracked on each appearance, not only the first.
    AnalyticsService::trackScreen(AnalyticsConstants::setGoalScreen());
}

void SetGoalViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // Before the view loads m_closeButton is still null, so a resize that early places nothing.
    if (isViewLoaded())
        placeCloseButton();
}

void SetGoalViewController::placeCloseButton() {
    // Pinned to the top right: with a width of 400, an inset of 24 and a hint 30 wide, x = 400 −
    // 24 − 30 = 346 and y = 24. raise keeps it above the scroll area, which covers the same
    // corner.
    const QSize size = m_closeButton->sizeHint();
    m_closeButton->setGeometry(width() - closeButtonInset - size.width(), closeButtonInset,
                               size.width(), size.height());
    m_closeButton->raise();
}

void SetGoalViewController::selectUserGoal() {
    m_picker.selectUserGoal(User::shared()->goal());
    reloadData();
}

void SetGoalViewController::tableDidSelectRow(qsizetype row) {
    m_picker.select(row);
    reloadData();
}

void SetGoalViewController::reloadData() {
    const QList<UserGoal>& options = m_picker.options();
    // m_cells was built from options() in viewDidLoad, so each cell's row has its option.
    for (qsizetype row = 0; row < m_cells.size(); ++row) {
        OptionTableViewCell* cell = m_cells[row];
        cell->titleLabel()->setText(options[row].title());
        cell->secondaryLabel()->setText(GoalPicker::subtitle(options[row]));
        // A row is drawn selected only when it is the picker's selected row, so with no selection
        // none is.
        cell->setSelected(m_picker.selectedRow() == row);
    }
}

void SetGoalViewController::setGoal() {
    // With nothing selected the tap sends no event and tells the delegate nothing.
    const std::optional<UserGoal> chosen = m_picker.userGoal();
    if (!chosen)
        return;
    SetGoalViewControllerDelegate* delegate = m_delegate.get();
    // Tracked even without a delegate; the properties carry the chosen goal, whether the learner
    // already had a goal, and the source screen only when a delegate exists.
    AnalyticsService::trackEvent(
        AnalyticsConstants::setGoal(),
        GoalPicker::eventProperties(*chosen, User::shared()->goal().has_value(),
                                    delegate ? std::optional(delegate->sourceScreen())
                                             : std::nullopt));
    if (delegate)
        delegate->setGoal(chosen->duration());
}

void SetGoalViewController::dontSetGoal() {
    // With no delegate the tap does nothing.
    if (SetGoalViewControllerDelegate* delegate = m_delegate.get())
        delegate->dontSetGoal();
}

} // namespace quillo
