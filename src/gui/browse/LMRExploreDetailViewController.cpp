/*
 * Shows the course overview: a dark blur over the screen with a horizontally scrolling strip of
 * cards, one for each available course, and the centred card in the middle. viewDidLoad loads the
 * courses and fills each card with a header, an optional prerequisites list, a description and an
 * enrol footer. layoutStrip resizes the cards and the centring insets on each resize and on each
 * device-profile change. showDetailsForTutorial scrolls to a course by its index times the page
 * width, and a pending selection is applied this way after the next resize. A tap on the blur
 * dismisses the overview, a prerequisite row scrolls to that course, and the enrol button opens
 * the course and then dismisses.
 */
#include "gui/browse/LMRExploreDetailViewController.h"

#include "gui/browse/ActionsManager.h"
#include "gui/browse/LMRTutorialCollectionViewCell.h"

#include "gui/kit/Colors.h"
#include "gui/kit/DarkBlurView.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayoutCenterItem.h"
#include "gui/kit/StyledTextLabel.h"
#include "gui/kit/View.h"

#include "core/analytics/AnalyticsService.h"
#include "core/backend/User.h"
#include "core/catalogue/CourseOverview.h"
#include "core/catalogue/LMRUniversity.h"
#include "core/catalogue/ProgressService.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/style/Device.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
// QTextCursor::insertText turns this character into a new block, so appending it to a text ends a
// paragraph.
const QString paragraphSeparator = QString(QChar::ParagraphSeparator);

QLabel* imageLabel(const QImage& image, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(image));
    // Lets clicks pass through the icons to the row button beneath them.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A prerequisite's row: its icon, the title and an arrow on one line, under a line along the top.
class PrerequisiteRow : public LMRButton {
public:
    // The row is a button with an empty title; its child labels draw the content, and the whole
    // row runs the action.
    PrerequisiteRow(const LMRTutorial& tutorial, Action action)
        : LMRButton(QString(), std::move(action)),
          m_icon(
              imageLabel(Image::named(tutorial.imageName(),
                                      QSizeF(LMRExploreDetailViewController::prerequisiteIconSize,
                                             LMRExploreDetailViewController::prerequisiteIconSize)),
                         this)),
          m_arrow(imageLabel(Image::tintedImageWithColor(Image::named(QStringLiteral("arrow")),
                                                         Colors::qcolor(Color::appColor())),
                             this)),
          m_title(new StyledTextLabel(this)) {
        setObjectName(QStringLiteral("prerequisiteRow"));
        // Square corners and the tab-bar colour, turning white while pressed; the top border
        // separates stacked rows.
        setCornerRadius(0);
        setBackgroundNormalColor(Colors::qcolor(Color::tabBarBackgroundColor()));
        setBackgroundHighlightColor(Qt::white);
        setCursor(Qt::PointingHandCursor);
        m_title->setStyledText(CourseOverview::prerequisiteTitle(
            tutorial.title(),
            Font::mediumWithSize(LMRExploreDetailViewController::prerequisiteFontSize)));
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
        View::addBorderToEdge(this, EdgeBorder::top, Colors::qcolor(Color::border()),
                              LMRExploreDetailViewController::borderWidth);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        LMRButton::resizeEvent(event);
        using C = LMRExploreDetailViewController;
        // The icon, the arrow and the title are all centred vertically on the row's middle.
        const int middle = height() / 2;
        m_icon->setGeometry(C::prerequisiteIconLeft, middle - C::prerequisiteIconSize / 2,
                            C::prerequisiteIconSize, C::prerequisiteIconSize);
        const QSize arrow = m_arrow->sizeHint();
        m_arrow->setGeometry(width() - C::prerequisiteArrowRight - arrow.width(),
                             middle - arrow.height() / 2, arrow.width(), arrow.height());
        // The title starts after the icon and ends before the arrow at the latest.
        const int left = m_icon->geometry().right() + 1 + C::prerequisiteTitleSpacing;
        const QSize title = m_title->sizeHint();
        // The title takes its natural width, capped by the room before the arrow and never less
        // than 1. With left 60, the arrow at 300 and a 400-wide text, it gets 240.
        const int titleWidth =
            std::max(std::min(title.width(), m_arrow->geometry().left() - left), 1);
        m_title->setGeometry(left, middle - title.height() / 2, titleWidth, title.height());
    }

private:
    QLabel* m_icon;
    QLabel* m_arrow;
    StyledTextLabel* m_title;
};

// The footer: the accent colour, its lower corners rounded like the card's.
class DetailFooterView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const double radius = LMRTutorialCollectionViewCell::cornerRadius;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The rectangle starts one radius above the widget, so its top corners fall outside the
        // widget and only the bottom corners show as rounded.
        shape.addRoundedRect(QRectF(0, -radius, width(), height() + radius), radius, radius);
        painter.fillPath(shape, Colors::qcolor(Color::appColor()));
    }
};

// Sets both Window and Base, so plain widgets and a text edit's viewport both take the colour.
void fillWith(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}
} // namespace

LMRExploreDetailViewController::LMRExploreDetailViewController(QWidget* parent)
    : LMRViewController(parent) {}

void LMRExploreDetailViewController::escapePressed() {
    dismissViewController(true);
}

void LMRExploreDetailViewController::loadView() {
    m_effectView = new DarkBlurView(this);
    m_effectView->setObjectName(QStringLiteral("overviewBlur"));
    // A tap on the blur behind the strip dismisses the overview, just as Escape does.
    connect(m_effectView, &DarkBlurView::tapped, this,
            &LMRExploreDetailViewController::escapePressed);

    auto* layout = new LMRCollectionViewFlowLayoutCenterItem;
    layout->setScrollDirection(LMRCollectionViewFlowLayout::ScrollDirection::horizontal);
    m_collectionView = new LMRCollectionView(layout, this);
    m_collectionView->setObjectName(QStringLiteral("overviewCollectionView"));
    // All three layers are made see-through, so the blur shows between the cards.
    for (QWidget* clear : {static_cast<QWidget*>(m_collectionView), m_collectionView->viewport(),
                           m_collectionView->widget()}) {
        clear->setAutoFillBackground(false);
        clear->setAttribute(Qt::WA_TranslucentBackground);
    }
}

void LMRExploreDetailViewController::viewDidLoad() {
    LMRViewController::viewDidLoad();
    // m_tutorials and m_cards share indexes: card i always shows course i, which configureCard and
    // showDetailsForTutorial depend on.
    m_tutorials = TutorialService::shared().availableTutorials();
    for (qsizetype index = 0; index < m_tutorials.size(); ++index) {
        auto* card = new LMRTutorialCollectionViewCell;
        m_collectionView->addCell(card);
        m_cards.append(card);
        configureCard(index);
    }
    // Sizes the cards and insets once at load, before any resize.
    layoutStrip();
}

void LMRExploreDetailViewController::viewDidAppear(bool animated) {
    LMRViewController::viewDidAppear(animated);
    AnalyticsService::trackScreen(AnalyticsConstants::courseOverviewScreen());
}

void LMRExploreDetailViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // Resizes that arrive before loadView find no strip to lay out.
    if (!m_collectionView)
        return;
    layoutStrip();
    // Once the strip has its size (the next pass), it moves to the chosen course, once.
    if (m_selectedTutorial)
        QTimer::singleShot(0, this, [this] { showDetailsForTutorial(m_selectedTutorial, false); });
}

void LMRExploreDetailViewController::deviceProfileDidChange(const DeviceProfile& previous) {
    LMRViewController::deviceProfileDidChange(previous);
    if (!m_collectionView)
        return;
    // The card in the middle stays in the middle at the new card size.
    const double page = pageWidth();
    // With pageWidth 300 and offset 610, card = round(2.03) = 2. At a new page width of 340, the
    // strip moves to 680. A zero page width falls back to card 0.
    const double card = page > 0 ? std::round(m_collectionView->contentOffset().x() / page) : 0;
    layoutStrip();
    // Deferred one event-loop pass so the new layout is in place before the offset is set, and
    // animated.
    QTimer::singleShot(0, this, [this, card] {
        m_collectionView->setContentOffset({card * pageWidth(), 0}, true);
    });
}

void LMRExploreDetailViewController::showDetailsForTutorial(std::shared_ptr<LMRTutorial> tutorial,
                                                            bool animated) {
    // A null course returns before the pending selection is cleared.
    if (!tutorial)
        return;
    // The argument may be the pending selection itself, so it is held by value across the reset.
    m_selectedTutorial.reset();
    const auto index = CourseOverview::indexOfTutorial(m_tutorials, *tutorial);
    // A course missing from the strip scrolls nothing, but the pending selection has already been
    // cleared. With pageWidth 300, index 3 scrolls to 900.
    if (!index)
        return;
    // The insets centre a card, so card i is centred at i pages.
    m_collectionView->setContentOffset({double(*index) * pageWidth(), 0}, animated);
}

double LMRExploreDetailViewController::pageWidth() const {
    const auto* layout = m_collectionView->collectionViewLayout();
    // The distance from one card to the next: for example, card width 280 plus spacing 20 gives
    // 300.
    return layout->itemSize().width() + layout->minimumLineSpacing();
}

void LMRExploreDetailViewController::layoutStrip() {
    m_effectView->setGeometry(rect());
    const QSizeF card = CourseOverview::cardSize();
    const double spacing = CourseOverview::minimumLineSpacing();
    auto* layout = m_collectionView->collectionViewLayout();
    layout->setItemSize(card);
    layout->setMinimumLineSpacing(spacing);
    // The equal insets centre the first and last cards. At width 400 with 280-wide cards the inset
    // is 60, so card i's centre is 200 + 300i, which is the view's centre at offset 300i.
    const double inset = (width() - card.width()) / 2;
    layout->setSectionInset({inset, 0, inset, 0});
    // One line spacing of room is added to the card height, and the strip is centred vertically. A
    // 500-high card with spacing 20 gives 520, placed at y = 140 in an 800-high view.
    const int stripHeight = int(std::lround(card.height() + spacing));
    m_collectionView->setGeometry(0, (height() - stripHeight) / 2, width(), stripHeight);
}

void LMRExploreDetailViewController::configureCard(qsizetype index) {
    LMRTutorialCollectionViewCell* card = m_cards[index];
    const std::shared_ptr<LMRTutorial>& tutorial = m_tutorials[index];
    // Clears the card before filling it, so configureCard can be run again on the same card.
    card->prepareForReuse();
    // Fills the card's header in place; only the other sections go through setSections.
    headerViewForCollectionViewCell(card, *tutorial);
    // The prerequisites section exists only for courses that list prerequisites; otherwise null is
    // passed.
    QWidget* prerequisites = tutorial->hasPrerequisiteTutoials()
                                 ? prerequisitesViewWithPrerequisiteTutorials(
                                       LMRUniversity::sharedUniversity().tutorialsWithIDs(
                                           tutorial->prerequisiteTutorialIDs()))
                                 : nullptr;
    // The count is that of the listed IDs, which can exceed the rows built when an ID is not
    // found. The stretch in the prerequisites view keeps that room empty.
    card->setSections(prerequisites, tutorial->prerequisiteTutorialIDs().size(),
                      descriptionView(*tutorial), footerViewForCollectionViewCell(tutorial));
}

QWidget*
LMRExploreDetailViewController::headerViewForCollectionViewCell(LMRTutorialCollectionViewCell* card,
                                                                const LMRTutorial& tutorial) {
    const LMRUniversity& university = LMRUniversity::sharedUniversity();
    card->difficultyLabel()->setText(tutorial.difficultyHumanReadable());
    card->tutorialNameLabel()->setText(tutorial.title());
    card->estimatedTimeLabel()->setText(university.estimatedTimeStringForTutorial(tutorial));
    card->icon()->setPixmap(QPixmap::fromImage(Image::named(tutorial.imageName())));
    // Favourite courses get the checkmark in their header.
    if (university.isTutorialFavorite(tutorial))
        card->showCheckmark();
    // Runs after the labels are set, so the header is laid out with its final texts.
    card->layoutHeader();
    return card->headerView();
}

QWidget* LMRExploreDetailViewController::prerequisitesViewWithPrerequisiteTutorials(
    const QList<std::shared_ptr<LMRTutorial>>& list) {
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("prerequisitesView"));
    auto* rows = new QVBoxLayout(container);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // One fixed-height row for each course that was found.
    for (const auto& prerequisite : list) {
        LMRButton* row = prerequisiteViewForTutorial(prerequisite);
        row->setFixedHeight(int(CourseOverview::prerequisiteRowHeight));
        rows->addWidget(row);
    }
    // Rows found fill the section from the top; a listed course not found leaves its place.
    rows->addStretch(1);
    return container;
}

LMRButton* LMRExploreDetailViewController::prerequisiteViewForTutorial(
    const std::shared_ptr<LMRTutorial>& tutorial) {
    // Through the QPointer, a row clicked after the controller is gone does nothing. The captured
    // shared_ptr keeps the course alive for the click.
    const QPointer<LMRExploreDetailViewController> self(this);
    return new PrerequisiteRow(*tutorial, [self, tutorial](LMRButton*) {
        if (self)
            self->showDetailsForTutorial(tutorial, true);
    });
}

QWidget* LMRExploreDetailViewController::descriptionView(const LMRTutorial& tutorial) {
    auto* container = new QWidget;
    auto* text = new QTextEdit(container);
    text->setObjectName(QStringLiteral("descriptionTextView"));
    text->setReadOnly(true);
    // Display only: no selection, no editing and no scroll bars.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setFrameShape(QFrame::NoFrame);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fillWith(text->viewport(), Colors::qcolor(Color::tabBarBackgroundColor()));
    auto* pin = new QVBoxLayout(container);
    // The top margin of one borderWidth leaves the border line drawn on the container visible
    // above the text.
    pin->setContentsMargins(0, borderWidth, 0, 0);
    pin->addWidget(text);
    View::addBorderToEdge(container, EdgeBorder::top, Colors::qcolor(Color::border()), borderWidth);

    // Pads and phones use different heading and body sizes.
    const bool pad = Device::iPad();
    QTextCharFormat heading;
    heading.setFont(
        Fonts::qfont(Font::circularBoldWithSize(pad ? padHeadingFontSize : phoneHeadingFontSize)));
    heading.setForeground(Colors::qcolor(Color::appColor()));
    QTextBlockFormat headingBlock;
    headingBlock.setBottomMargin(headingParagraphSpacing);
    QTextCharFormat body;
    body.setFont(Fonts::qfont(Font::mediumWithSize(pad ? padBodyFontSize : phoneBodyFontSize)));
    body.setForeground(Colors::qcolor(Color::mediumGray()));
    QTextBlockFormat bodyBlock;
    bodyBlock.setBottomMargin(bodyParagraphSpacing);
    bodyBlock.setLineHeight(bodyMinimumLineHeight, QTextBlockFormat::MinimumHeight);

    QTextDocument* document = text->document();
    // The document itself has no margin; the root frame's margins give the insets, with the top
    // inset also used at the bottom.
    document->setDocumentMargin(0);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setTopMargin(descriptionTopInset);
    frame.setBottomMargin(descriptionTopInset);
    frame.setLeftMargin(descriptionSideInset);
    frame.setRightMargin(descriptionSideInset);
    document->rootFrame()->setFrameFormat(frame);
    // Each text starts a paragraph of its kind; the separators in the texts end them.
    QTextCursor cursor(document);
    const auto append = [&](const QString& part, const QTextCharFormat& chars,
                            const QTextBlockFormat& block) {
        // The block format is set before each insert, so it applies to the paragraph the cursor is
        // in when the part starts.
        cursor.setBlockFormat(block);
        cursor.insertText(part, chars);
    };
    append(Localization::localizedFormat(QStringLiteral("CourseDetailDescription"),
                                         {paragraphSeparator}),
           heading, headingBlock);
    // The body ends with a separator, so the next heading starts its own paragraph. The last body
    // has none, which leaves no empty paragraph at the end.
    append(tutorial.descriptionContent() + paragraphSeparator, body, bodyBlock);
    append(
        Localization::localizedFormat(QStringLiteral("CourseDetailAudience"), {paragraphSeparator}),
        heading, headingBlock);
    append(tutorial.descriptionAudience(), body, bodyBlock);
    return container;
}

QWidget* LMRExploreDetailViewController::footerViewForCollectionViewCell(
    const std::shared_ptr<LMRTutorial>& tutorial) {
    auto* footer = new DetailFooterView;
    const QPointer<LMRExploreDetailViewController> self(this);
    const QString title =
        CourseOverview::enrolmentFor(*tutorial, CourseOverview::isEnrolled(*tutorial), 0).titleKey;
    auto* button =
        new LMRButton(Localization::localizedString(title), [self, tutorial](LMRButton*) {
            // Recomputed at tap time, so the tracked event reflects the enrolment state and
            // favourite count at that moment.
            const auto enrolment =
                CourseOverview::enrolmentFor(*tutorial, CourseOverview::isEnrolled(*tutorial),
                                             TutorialService::shared().favoriteTutorials().size());
            // These steps run in order even if the controller is already gone: track, favourite,
            // restore progress, show the course. Only the dismissal needs the controller.
            AnalyticsService::trackEvent(enrolment.event, enrolment.properties);
            User::shared()->favoriteTutorial(tutorial);
            ProgressService::shared().restoreProgressForTutorial(tutorial);
            ActionsManager::showTutorial(tutorial, false, false);
            if (self)
                self->dismissViewController(true);
        });
    button->setObjectName(QStringLiteral("enrolButton"));
    button->setTitleNormalColor(Qt::white);
    button->setFont(
        Fonts::qfont(Font::boldWithSize(Device::iPad() ? padFooterFontSize : phoneFooterFontSize)));
    button->setBackgroundHighlightColor(Colors::qcolor(Color::tavoDarkGreen()));
    button->setCornerRadius(LMRTutorialCollectionViewCell::cornerRadius);
    button->setCursor(Qt::PointingHandCursor);
    // The button fills the footer: a button's own policy keeps it at its text's height.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* pin = new QVBoxLayout(footer);
    pin->setContentsMargins(0, 0, 0, 0);
    // Pinned with no margins, so the expanding button covers the whole footer.
    pin->addWidget(button);
    return footer;
}

} // namespace quillo
