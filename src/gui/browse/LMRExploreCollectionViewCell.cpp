/*
 * Implements a course tile for the explore grid. The constructor builds the icon, the two labels
 * and a hidden bordered button wired to openOrDownloadTavo. Each show* call adds a right-end
 * accessory and reruns layoutContent, which places whichever accessories are present and gives the
 * labels the room to their left. The button's action checks Application::canOpenTavo at tap time
 * and forwards to the delegate. prepareForReuse removes what the show* calls added, and paintEvent
 * draws the pressed state and the requested borders.
 */
#include "gui/browse/LMRExploreCollectionViewCell.h"

#include "gui/browse/CourseLabels.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/LMRBorderedButton.h"

#include "core/app/Application.h"
#include "core/app/SiblingApplication.h"
#include "core/content/ExploreGrid.h"
#include "core/platform/Localization.h"
#include "core/style/Device.h"

#include <QLabel>
#include <QPainter>

namespace quillo {

namespace {
// The x at which an accessory begins, used as the right limit of the labels.
int leftEdge(const QWidget* view) {
    return view->geometry().left();
}
} // namespace

LMRExploreCollectionViewCell::LMRExploreCollectionViewCell(QWidget* parent)
    : TappableCell(parent), m_icon(new QLabel(this)),
      m_difficultyLabel(CourseLabels::plainLabel(
          QStringLiteral("exploreTileDifficulty"),
          Font::mediumWithSize(CourseLabels::difficultyFontSize()), Color::subtitle(), this)),
      m_tutorialNameLabel(CourseLabels::plainLabel(
          QStringLiteral("exploreTileName"),
          Font::circularBoldWithSize(CourseLabels::nameFontSize()), Color::title(), this)),
      m_openTavoButton(new LMRBorderedButton(this)) {
    // Tiles start unselectable, so they take no press and no focus until the explore screen
    // enables them.
    setObjectName(QStringLiteral("ExploreCollectionViewCell"));
    setSelectable(false);
    m_icon->setObjectName(QStringLiteral("exploreTileIcon"));
    // Lets presses on the icon fall through to the tile itself.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QColor accent = Colors::qcolor(Color::appColor());
    m_openTavoButton->setObjectName(QStringLiteral("openTavoButton"));
    m_openTavoButton->setCornerRadius(buttonCornerRadius);
    m_openTavoButton->setBorderWidth(buttonBorderWidth);
    m_openTavoButton->setTintColor(accent);
    // lighter(150) gives the pressed title a colour 50% brighter than the accent.
    m_openTavoButton->setTitleHighlightColor(accent.lighter(150));
    m_openTavoButton->setFont(Fonts::qfont(Font::boldWithSize(buttonFontSize)));
    m_openTavoButton->setContentEdgeInsets(
        {buttonContentInset, buttonContentInset, buttonContentInset, buttonContentInset});
    m_openTavoButton->setCursor(Qt::PointingHandCursor);
    // Hidden until showOpenTavoButton; layoutContent treats the button as an accessory only while
    // it is visible.
    m_openTavoButton->hide();
    // A release on the button, as the tile's own tap is.
    connect(m_openTavoButton, &QAbstractButton::clicked, this,
            &LMRExploreCollectionViewCell::openOrDownloadTavo);
}

void LMRExploreCollectionViewCell::setIconImage(const QString& imageName) {
    const int size = CourseLabels::iconSize();
    CourseLabels::setImage(m_icon, imageName, QSizeF(size, size));
    layoutContent();
}

void LMRExploreCollectionViewCell::showCheckmark() {
    // Owned by the tile and tracked through a QPointer, so the delete in prepareForReuse resets
    // the pointer to null.
    auto* checkmark = new QLabel(this);
    checkmark->setObjectName(QStringLiteral("checkmarkIcon"));
    checkmark->setAttribute(Qt::WA_TransparentForMouseEvents);
    CourseLabels::setImage(checkmark, QStringLiteral("checkmark-icon"),
                           QSizeF(checkmarkSize, checkmarkSize));
    checkmark->show();
    m_checkmarkIcon = checkmark;
    layoutContent();
}

void LMRExploreCollectionViewCell::showComingSoonView(QWidget* view) {
    // The tile takes ownership; prepareForReuse deletes the view.
    view->setParent(this);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->show();
    m_comingSoonView = view;
    layoutContent();
}

void LMRExploreCollectionViewCell::showOpenTavoButton() {
    // The title key is chosen for the installation state at the moment the button is shown. The
    // tap decides again in openOrDownloadTavo.
    m_openTavoButton->setButtonTitle(Localization::localizedString(
        SiblingApplication::buttonTitleKey(SiblingApplication::Placement::exploreTile)));
    m_openTavoButton->show();
    layoutContent();
}

void LMRExploreCollectionViewCell::openOrDownloadTavo() {
    // Checked on every tap, so installing or removing the sibling application after the button
    // appeared still gives the right action.
    if (Application::canOpenTavo())
        openTavo();
    else
        downloadTavo();
}

void LMRExploreCollectionViewCell::openTavo() {
    // With no delegate set, for example after prepareForReuse, the request is dropped.
    if (LMRExploreCollectionViewCellDelegate* delegate = m_delegate.get())
        delegate->openTavo();
}

void LMRExploreCollectionViewCell::downloadTavo() {
    if (LMRExploreCollectionViewCellDelegate* delegate = m_delegate.get())
        delegate->downloadTavo();
}

void LMRExploreCollectionViewCell::setSelectable(bool selectable) {
    m_selectable = selectable;
    // The cursor and the keyboard focus follow selectability, so an unselectable tile neither
    // looks nor acts clickable.
    setCursor(selectable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(selectable ? Qt::StrongFocus : Qt::NoFocus);
    // Turning selection off in the middle of a press also clears the highlight.
    if (!selectable)
        setDown(false);
}

bool LMRExploreCollectionViewCell::hitButton(const QPoint& pos) const {
    // An unselectable tile never registers a hit, so the base button class does not press or click
    // it.
    return m_selectable && TappableCell::hitButton(pos);
}

void LMRExploreCollectionViewCell::setBorderEdges(EdgeBorder::Edges edges) {
    m_borderEdges = edges;
    // The borders are drawn only in paintEvent, so a repaint is needed to show the new set.
    update();
}

void LMRExploreCollectionViewCell::prepareForReuse() {
    m_delegate.set(nullptr);
    m_openTavoButton->hide();
    // Deleting through a QPointer that is already null does nothing, and a deleted widget leaves
    // the pointer null, so layoutContent skips it.
    delete m_checkmarkIcon;
    delete m_comingSoonView;
    // Keeps a reused tile from painting as pressed.
    setDown(false);
}

void LMRExploreCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pressed state, which follows isDown(), only changes the background colour.
    painter.fillRect(rect(),
                     Colors::qcolor(isDown() ? Color::collectionViewCellSelectedBackgroundColor()
                                             : Color::collectionViewCellBackgroundColor()));
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = Colors::qcolor(Color::collectionViewCellBorderColor());
    // Each requested edge gets a strip ExploreGrid::borderWidth thick along that side of the tile.
    for (EdgeBorder::Edge edge : EdgeBorder::inOrder(m_borderEdges))
        painter.fillRect(EdgeBorder::frame(edge, QSizeF(size()), ExploreGrid::borderWidth), border);
}

void LMRExploreCollectionViewCell::resizeEvent(QResizeEvent* event) {
    TappableCell::resizeEvent(event);
    layoutContent();
}

void LMRExploreCollectionViewCell::layoutContent() {
    // The accessory at the right end; the labels stop short of it.
    int accessoryLeft = width() - accessoryRight;
    if (m_checkmarkIcon) {
        // For a 375-wide tile, the checkmark sits at x = 375 − 22 − 16 = 337, centred vertically,
        // and accessoryLeft becomes 337.
        m_checkmarkIcon->setGeometry(width() - accessoryRight - checkmarkSize,
                                     (height() - checkmarkSize) / 2, checkmarkSize, checkmarkSize);
        accessoryLeft = leftEdge(m_checkmarkIcon);
    }
    if (m_comingSoonView) {
        const QSize soon = m_comingSoonView->size();
        m_comingSoonView->move(width() - accessoryRight - soon.width(),
                               (height() - soon.height()) / 2);
        accessoryLeft = leftEdge(m_comingSoonView);
    }
    if (!m_openTavoButton->isHidden()) {
        // The button keeps its natural size and sits only 16 points from the right edge, against
        // 22 for the other accessories.
        const QSize button = m_openTavoButton->sizeHint();
        m_openTavoButton->setGeometry(width() - buttonRight - button.width(),
                                      (height() - button.height()) / 2, button.width(),
                                      button.height());
        accessoryLeft = leftEdge(m_openTavoButton);
    }
    // A long name beside an accessory takes a smaller font before it is cut; the name's line is
    // as high as the font at its full size.
    const Font nameFont = Font::circularBoldWithSize(CourseLabels::nameFontSize());
    // Restoring the full-size font before layoutIdentity means each pass measures from full size,
    // so a tile that gains room gets its size back.
    m_tutorialNameLabel->setFont(Fonts::qfont(nameFont));
    // The labels stop half a labelSpacing short of the accessory. In the checkmark example that is
    // 337 − 8 = 329.
    CourseLabels::layoutIdentity(m_icon, m_difficultyLabel, m_tutorialNameLabel, iconLeft,
                                 CourseLabels::iconSize(), labelSpacing,
                                 accessoryLeft - labelSpacing / 2, height());
    // Shrinks the name to the width layoutIdentity gave it, but not below minimumNamePixelSize.
    CourseLabels::shrinkToFit(m_tutorialNameLabel, nameFont, m_tutorialNameLabel->width(),
                              minimumNamePixelSize, 1);
}

} // namespace quillo
