/*
 * Builds the sheet that promotes the sibling application. loadView creates the icon, the two
 * texts, a sideways strip of course tiles, the purple open button and the close cross. viewDidLoad
 * fills the strip from TutorialService and titles the button. layoutViews then places everything
 * from the bottom up: the button, then the strip above it, then the text block centred above the
 * strip. Every tile and the open button call openOrDownloadTavo, which hands m_sourceScreen and
 * this controller to SiblingApplication. The close button dismisses the sheet with animation.
 */
#include "gui/browse/DownloadTavoViewController.h"

#include "gui/browse/CourseLabels.h"
#include "gui/browse/DownloadTavoCollectionViewCell.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/LMRButton.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRCollectionViewFlowLayout.h"

#include "core/analytics/AnalyticsService.h"
#include "core/app/SiblingApplication.h"
#include "core/catalogue/TutorialService.h"
#include "core/constants/AnalyticsConstants.h"
#include "core/constants/UIConstants.h"
#include "core/content/LMRTutorial.h"
#include "core/platform/Localization.h"
#include "core/style/Device.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
// Centred and word-wrapped, so layoutViews can ask each label for its height at the content width.
QLabel* sheetLabel(const QString& name, const QString& text, const Font& font,
                   const std::optional<Color>& color, QWidget* parent) {
    QLabel* label = CourseLabels::plainLabel(name, font, color, parent);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}
} // namespace

DownloadTavoViewController::DownloadTavoViewController(QWidget* parent)
    : LMRViewController(parent) {}

void DownloadTavoViewController::loadView() {
    QPalette palette = this->palette();
    // The Window role is set to white and autofill is turned on, so the sheet paints its own white
    // background.
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    m_imageView = new QLabel(this);
    m_imageView->setObjectName(QStringLiteral("tavoIcon"));
    m_imageView->setPixmap(QPixmap::fromImage(Image::named(QStringLiteral("tavo-icon"))));
    m_titleLabel =
        sheetLabel(QStringLiteral("tavoTitle"),
                   Localization::localizedString(QStringLiteral("OpenTutorialInTavoTitle")),
                   Font::title(), std::nullopt, this);
    // The description gets an explicit colour, while the title passes nullopt and keeps the
    // label's default.
    m_descriptionLabel = sheetLabel(
        QStringLiteral("tavoDescription"),
        Localization::localizedString(QStringLiteral("OpenTutorialInTavoDescription")),
        Font::mediumWithSize(descriptionFontSize), Color::colorWithHexString(u"#C6C6C6"), this);

    auto* layout = new LMRCollectionViewFlowLayout;
    layout->setScrollDirection(LMRCollectionViewFlowLayout::ScrollDirection::horizontal);
    // All tiles take the one item size tileSize from the layout; the flow scrolls sideways, so any
    // number of courses stays in one row.
    layout->setItemSize(QSizeF(tileSize));
    m_collectionView = new LMRCollectionView(layout, this);
    m_collectionView->setObjectName(QStringLiteral("tavoCollectionView"));
    // Both the viewport and the scrolled content widget stop filling their backgrounds, so the
    // sheet's white shows behind the tiles.
    for (QWidget* clear : {m_collectionView->viewport(), m_collectionView->widget()})
        clear->setAutoFillBackground(false);

    m_openButton = new LMRButton(this);
    m_openButton->setObjectName(QStringLiteral("openTavoButton"));
    m_openButton->setFont(Fonts::qfont(Font::mediumWithSize(buttonFontSize)));
    m_openButton->setBackgroundNormalColor(Colors::qcolor(Color::tavoPurple()));
    m_openButton->setCornerRadius(UIConstants::buttonCornerRadius);
    m_openButton->setCursor(Qt::PointingHandCursor);
    connect(m_openButton, &QAbstractButton::clicked, this,
            &DownloadTavoViewController::openOrDownloadTavo);

    // The shared cross is drawn white for dark screens; on this white sheet it takes the close
    // colour.
    m_closeButton = new LMRButton(this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setButtonImage(Image::tintedImageWithColor(
        Image::named(QStringLiteral("close-icon")), Colors::qcolor(Color::close())));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &QAbstractButton::clicked, this,
            &DownloadTavoViewController::dismissController);
    setEscapeButton(m_closeButton);
}

void DownloadTavoViewController::viewDidLoad() {
    LMRViewController::viewDidLoad();
    // The course list is read once here; the tiles are not rebuilt if the service's list changes
    // later.
    m_courses = TutorialService::shared().availableTutorials();
    for (const auto& course : std::as_const(m_courses)) {
        auto* tile = new DownloadTavoCollectionViewCell;
        tile->setPicture(course->imageName());
        tile->setTitle(course->title());
        // Every tile leads to the same action; which course was clicked is not passed on.
        connect(tile, &QAbstractButton::clicked, this,
                &DownloadTavoViewController::openOrDownloadTavo);
        m_collectionView->addCell(tile);
        m_tiles.append(tile);
    }
    // SiblingApplication chooses the key of the button's title for the promotion-sheet placement.
    m_openButton->setButtonTitle(Localization::localizedString(
        SiblingApplication::buttonTitleKey(SiblingApplication::Placement::promotionSheet)));
    // Laid out once here, because resizeEvent skips layout until the view has loaded.
    layoutViews();
}

void DownloadTavoViewController::viewDidAppear(bool animated) {
    LMRViewController::viewDidAppear(animated);
    AnalyticsService::trackScreen(AnalyticsConstants::downloadTavoScreen());
}

void DownloadTavoViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    // Before loading, the child widgets do not exist yet, so layout waits for viewDidLoad.
    if (isViewLoaded())
        layoutViews();
}

void DownloadTavoViewController::openOrDownloadTavo() {
    SiblingApplication::openOrDownloadFrom(m_sourceScreen, *this);
}

void DownloadTavoViewController::dismissController() {
    dismissViewController(true);
}

void DownloadTavoViewController::layoutViews() {
    const QMarginsF margins = UIConstants::layoutMargins();
    // Rounded to whole pixels; the button, title and description all share this width.
    const int contentWidth = int(std::lround(UIConstants::contentWidth()));
    const QSize button(contentWidth, int(UIConstants::buttonHeight));
    // The button is centred horizontally and sits buttonBottom above the sheet's lower edge.
    const QRect buttonFrame((width() - button.width()) / 2,
                            height() - buttonBottom - button.height(), button.width(),
                            button.height());
    m_openButton->setGeometry(buttonFrame);
    // The tiles rest between the layout margins but are not cut there: they scroll on to the
    // sheet's edges, so the strip spans the sheet and its insets are the margins.
    const QRect strip(0, buttonFrame.top() - stripBottom - stripHeight, width(), stripHeight);
    m_collectionView->collectionViewLayout()->setSectionInset(
        {margins.left(), 0, margins.right(), 0});
    m_collectionView->setGeometry(strip);

    // Icon, title and text, centred as one block in the space above the strip, never above its
    // top margin.
    const QSize icon = m_imageView->sizeHint();
    const int titleHeight = m_titleLabel->heightForWidth(contentWidth);
    const int descriptionHeight = m_descriptionLabel->heightForWidth(contentWidth);
    // The block's height counts the gaps titleTop and descriptionTop as well as the three widgets.
    const int block = icon.height() + titleTop + titleHeight + descriptionTop + descriptionHeight;
    // Example: with the strip at 356 and a block of 200, centring gives (356 - 200) / 2 = 78; a
    // result below the top margin is raised to the margin.
    const int top = std::max(int(std::lround(margins.top())), (strip.top() - block) / 2);
    const int left = (width() - contentWidth) / 2;
    m_imageView->setGeometry((width() - icon.width()) / 2, top, icon.width(), icon.height());
    // Each label starts one pixel past the previous widget's bottom(), which is its last row
    // inside, plus its gap.
    m_titleLabel->setGeometry(left, m_imageView->geometry().bottom() + 1 + titleTop, contentWidth,
                              titleHeight);
    m_descriptionLabel->setGeometry(left, m_titleLabel->geometry().bottom() + 1 + descriptionTop,
                                    contentWidth, descriptionHeight);

    // The cross sits closeButtonRight in from the right edge, with a top chosen by whether
    // Device::iPad reports a tablet.
    m_closeButton->setGeometry(width() - closeButtonRight - closeButtonSize,
                               Device::iPad() ? padCloseButtonTop : phoneCloseButtonTop,
                               closeButtonSize, closeButtonSize);
}

} // namespace quillo
