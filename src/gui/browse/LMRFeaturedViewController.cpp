/*
 * Runs the featured carousel as an endless horizontal strip. setTutorials stores the courses
 * tripled and, once the view exists, rebuilds the cards. scrollViewDidScroll wraps any offset back
 * into the middle copy. slideBy animates by whole pages and is driven by the timer and the arrow
 * keys. A page is one card width plus the line spacing, and positions are worked out in pages, so
 * resizes and metric changes leave a whole card in view. The carousel is a single focus stop;
 * press clicks the card in view, and a card's click reaches the weakly held delegate.
 */
#include "gui/browse/LMRFeaturedViewController.h"

#include "gui/browse/LMRFeaturedCollectionViewCell.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/LMRCollectionView.h"
#include "gui/kit/LMRInfiniteFlowLayout.h"
#include "gui/kit/View.h"

#include "core/content/FeaturedCarousel.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QScroller>
#include <QVariantAnimation>

#include <cmath>

namespace quillo {

namespace {
void fillWindow(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
} // namespace

LMRFeaturedViewController::LMRFeaturedViewController(QWidget* parent) : LMRViewController(parent) {
    setObjectName(QStringLiteral("featuredCarousel"));
    // One stop for Tab, however many cards it holds.
    setFocusPolicy(Qt::TabFocus);
    connect(&m_slideTimer, &QTimer::timeout, this,
            &LMRFeaturedViewController::updateSlideWithTimer);
}

LMRFeaturedViewController::LMRFeaturedViewController(
    const QList<std::shared_ptr<LMRTutorial>>& tutorials, QWidget* parent)
    : LMRFeaturedViewController(parent) {
    // Stored as given; setTutorials is the path that triples the list and builds cards.
    m_tutorials = tutorials;
}

void LMRFeaturedViewController::setTutorials(const QList<std::shared_ptr<LMRTutorial>>& tutorials) {
    // The middle copy has a full copy on each side to scroll into. Before loadView, loadView
    // itself builds the cards.
    m_tutorials = FeaturedCarousel::tripled(tutorials);
    if (m_collectionView)
        rebuildCards();
}

void LMRFeaturedViewController::setSlideInterval(double seconds) {
    m_slideInterval = seconds;
    // Stopping first makes a new interval take effect at once. setUpTimer also slides one page
    // straight away, so each call moves the strip by one card.
    stopSliderTimer();
    setUpTimer();
}

double LMRFeaturedViewController::pageWidth() const {
    if (!m_collectionView)
        return 0;
    const auto* layout = m_collectionView->collectionViewLayout();
    // For example, a 300-wide card with 10 spacing gives a page of 310. Before layout this can be
    // 0, which callers treat as having no page.
    return layout->itemSize().width() + layout->minimumLineSpacing();
}

void LMRFeaturedViewController::setUpTimer() {
    // When FeaturedCarousel says not to run, the timer stays stopped from setSlideInterval.
    if (!FeaturedCarousel::runsTimer(m_slideInterval, courseCount()))
        return;
    // Seconds become milliseconds, for example 4.5 becomes 4500.
    m_slideTimer.start(int(std::lround(m_slideInterval * 1000)));
    updateSlideWithTimer();
}

void LMRFeaturedViewController::stopSliderTimer() {
    m_slideTimer.stop();
}

void LMRFeaturedViewController::updateSlideWithTimer() {
    slideBy(1);
}

LMRFeaturedCollectionViewCell* LMRFeaturedViewController::shownCard() const {
    const double page = pageWidth();
    if (!m_collectionView || page <= 0)
        return nullptr;
    // The card index is the offset in pages, rounded: offset 930 with a page of 310 is card 3.
    // value() gives null when the index is out of range.
    return m_cards.value(qsizetype(std::lround(m_collectionView->contentOffset().x() / page)));
}

FocusRing::Outline LMRFeaturedViewController::focusRingOutline() const {
    // Where the shown card rests: the first card's place at the strip's start.
    const LMRFeaturedCollectionViewCell* first = m_cards.value(0);
    if (!first || !m_collectionView)
        return FocusRing::inside(this);
    // The first card's rect is shifted by the collection view's position within this widget.
    return {QRectF(first->geometry()).translated(m_collectionView->geometry().topLeft()),
            first->cornerRadius()};
}

void LMRFeaturedViewController::press() {
    if (LMRFeaturedCollectionViewCell* card = shownCard())
        card->click();
}

void LMRFeaturedViewController::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    // Only bare Left and Right slide, with the keypad flag allowed. Anything else, including
    // arrows with modifiers, goes to the base class.
    if (!arrow || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        LMRViewController::keyPressEvent(event);
        return;
    }
    slideBy(event->key() == Qt::Key_Left ? -1 : 1);
}

void LMRFeaturedViewController::slideBy(int pages) {
    // The learner's hand wins: no automatic move while the strip is held or flung. A strip not yet
    // laid out has no page to move by.
    const double page = pageWidth();
    if (!m_collectionView || courseCount() == 0 || page <= 0 || isUserScrolling())
        return;
    // A move under way is taken over: the new one heads on from the card that one was heading
    // to, so the strip ends on a whole card however quickly the moves come.
    const bool takesOver = m_slide && m_slide->state() == QAbstractAnimation::Running;
    // For example, a move from page 3 to 4 stopped at 3.4 leaves 0.6 still to go, and slideTarget
    // folds that into the new target.
    const double remaining =
        takesOver ? m_slide->endValue().toDouble() - m_slide->currentValue().toDouble() : 0;
    if (m_slide)
        m_slide->stop();
    // Counted in pages, so a resize during the move keeps it on whole cards.
    const double from = m_collectionView->contentOffset().x() / page;
    auto* slide = new QVariantAnimation(this);
    slide->setStartValue(from);
    slide->setEndValue(FeaturedCarousel::slideTarget(from, remaining, pages));
    slide->setDuration(AnimationDurations::fromMilliseconds(LMRCollectionView::settleMilliseconds));
    // One that takes over keeps going rather than starting from rest, so a held key moves on.
    slide->setEasingCurve(takesOver ? QEasingCurve::OutQuad : QEasingCurve::InOutQuad);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& pagesFromStart) {
        // The page width is read afresh on each frame, so a resize during the move rescales the
        // position.
        const double current = pageWidth();
        m_collectionView->setContentOffset(
            {FeaturedCarousel::wrappedOffset(pagesFromStart.toDouble() * current, courseCount(),
                                             current),
             0},
            false);
    });
    // Kept so that the next slide, or the learner's touch, can stop it.
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void LMRFeaturedViewController::loadView() {
    auto* layout = new LMRInfiniteFlowLayout;
    layout->setScrollDirection(LMRCollectionViewFlowLayout::ScrollDirection::horizontal);
    m_collectionView = new LMRCollectionView(layout, this);
    m_collectionView->setObjectName(QStringLiteral("featuredCollectionView"));
    const QColor background = Colors::qcolor(Color::collectionViewBackgroundColor());
    fillWindow(m_collectionView->viewport(), background);
    fillWindow(m_collectionView->widget(), background);
    // Every change of the offset comes back into the middle copy, the learner's drag and fling
    // included, which go on from there.
    m_collectionView->setScrollsWithoutEnd(true);
    connect(m_collectionView->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &LMRFeaturedViewController::scrollViewDidScroll);
    // The learner's touch stops an automatic move.
    connect(QScroller::scroller(m_collectionView->viewport()), &QScroller::stateChanged, this,
            [this](QScroller::State state) {
                if (state != QScroller::Inactive && m_slide)
                    m_slide->stop();
            });
    // The bottom border is decided once, from the size the carousel has at load time.
    if (FeaturedCarousel::metrics(QSizeF(size())).hasBottomBorder)
        View::addBorderToEdge(this, EdgeBorder::bottom,
                              Colors::qcolor(Color::collectionViewCellBorderColor()),
                              FeaturedCarousel::padBorderWidth);
    // Builds cards for any courses set before the view existed.
    rebuildCards();
}

void LMRFeaturedViewController::viewWillAppear(bool animated) {
    LMRViewController::viewWillAppear(animated);
    // Only the first appearance goes on to centre the strip.
    if (std::exchange(m_centred, true))
        return;
    // Deferred to the next turn of the event loop so the layout has sized the cards. The strip
    // jumps to the first card of the middle copy only if nothing has moved it yet.
    QTimer::singleShot(0, this, [this] {
        if (m_collectionView->contentOffset() == QPointF(0, 0) && !m_tutorials.isEmpty())
            m_collectionView->setContentOffset(
                {double(FeaturedCarousel::firstMiddleIndex(m_tutorials.size())) * pageWidth(), 0},
                false);
    });
}

void LMRFeaturedViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    if (!m_collectionView)
        return;
    // The cards follow the carousel's size; the card in view stays in view.
    const double oldPage = pageWidth();
    // For example, offset 930 at a page of 310 is card 3; with new metrics giving a page of 410,
    // the offset becomes 1230.
    const double card =
        oldPage > 0 ? std::round(m_collectionView->contentOffset().x() / oldPage) : 0;
    applyMetrics();
    m_collectionView->setGeometry(rect());
    m_collectionView->setContentOffset({card * pageWidth(), 0}, false);
}

void LMRFeaturedViewController::deviceProfileDidChange(const DeviceProfile& previous) {
    LMRViewController::deviceProfileDidChange(previous);
    if (m_collectionView)
        applyMetrics();
}

void LMRFeaturedViewController::scrollViewDidScroll() {
    // m_wrapping stops the valueChanged raised by our own setContentOffset from wrapping a second
    // time.
    if (m_wrapping || !m_collectionView)
        return;
    const double x = m_collectionView->contentOffset().x();
    const double wrapped = FeaturedCarousel::wrappedOffset(x, courseCount(), pageWidth());
    // An offset already inside the middle copy needs no change.
    if (wrapped == x)
        return;
    m_wrapping = true;
    m_collectionView->setContentOffset({wrapped, 0}, false);
    m_wrapping = false;
}

bool LMRFeaturedViewController::isUserScrolling() const {
    return QScroller::scroller(m_collectionView->viewport())->state() != QScroller::Inactive;
}

void LMRFeaturedViewController::rebuildCards() {
    // Cards are recreated only when the count changes; otherwise the existing cards just get their
    // new courses.
    if (m_cards.size() != m_tutorials.size()) {
        qDeleteAll(m_cards);
        m_cards.clear();
        for (qsizetype index = 0; index < m_tutorials.size(); ++index) {
            auto* card = new LMRFeaturedCollectionViewCell;
            // The carousel is the stop; its cards are not.
            card->setFocusPolicy(Qt::NoFocus);
            // Each card reports the course it holds at click time, so reused cards stay correct.
            connect(card, &QAbstractButton::clicked, this, [this, card] {
                if (LMRFeaturedViewControllerDelegate* delegate = m_delegate.get())
                    delegate->showDetailForTutorial(card->tutorial());
            });
            m_collectionView->addCell(card);
            m_cards.append(card);
        }
    }
    for (qsizetype index = 0; index < m_cards.size(); ++index)
        m_cards[index]->setTutorial(m_tutorials[index]);
    applyMetrics();
}

void LMRFeaturedViewController::applyMetrics() {
    const FeaturedCarousel::Metrics metrics = FeaturedCarousel::metrics(QSizeF(size()));
    auto* layout = m_collectionView->collectionViewLayout();
    layout->setItemSize(metrics.cardSize);
    // Insets go on the left and right only.
    layout->setSectionInset({metrics.horizontalInset, 0, metrics.horizontalInset, 0});
    layout->setMinimumLineSpacing(metrics.lineSpacing);
    layout->setMinimumInteritemSpacing(metrics.interitemSpacing);
    for (LMRFeaturedCollectionViewCell* card : std::as_const(m_cards))
        card->setCornerRadius(metrics.cornerRadius);
}

} // namespace quillo
