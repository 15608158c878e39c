#include "gui/kit/PagingScrollViewController.h"

#include "core/style/PageSnapping.h"
#include "gui/kit/AnimationDurations.h"
#include "gui/kit/KeyboardFocus.h"
#include "gui/kit/PageControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {

// The pointer positions a release's velocity is measured over.
constexpr quint64 velocityWindowMilliseconds = 100;
// Beyond the first and the last page the surface follows the pointer at this rate.
constexpr double edgeResistance = 0.5;

} // namespace

PagingScrollViewController::PagingScrollViewController(QWidget* parent)
    : LMRViewController(parent) {
    // Clicking the surface gives it the keyboard, for the arrow keys.
    setFocusPolicy(Qt::ClickFocus);
}

void PagingScrollViewController::loadView() {
    m_scrollView = new QWidget(this);
    m_scrollView->setObjectName(QStringLiteral("pagingScrollView"));
    // A page's controls stay stops for Tab: the focus turns to their page.
    KeyboardFocus::setBringsFocusIntoView(m_scrollView);
    m_contentView = new QWidget(m_scrollView);
    m_contentView->setObjectName(QStringLiteral("pagingContentView"));
    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // A stopped animation given new values reports the value the old time gives them, such as the
    // new end: only a running one moves the surface.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_animation->state() == QAbstractAnimation::Running)
            applyOffset(value.toDouble());
    });
    connect(qApp, &QApplication::focusChanged, &m_focusWatch,
            [this](QWidget*, QWidget* now) { turnToPageOf(now); });
}

double PagingScrollViewController::pageWidth() const {
    return m_scrollView ? m_scrollView->width() : 0;
}

double PagingScrollViewController::maximumOffset() const {
    return std::max(0.0, (numberOfPages() - 1) * pageWidth());
}

void PagingScrollViewController::setContentOffset(double x, bool animated) {
    loadViewIfNeeded();
    if (animated) {
        animateTo(x);
        return;
    }
    m_animation->stop();
    applyOffset(x);
}

void PagingScrollViewController::scrollRectToVisible(const QRectF& rect, bool animated) {
    const double width = pageWidth();
    double x = m_offset;
    if (rect.left() < x || rect.width() > width)
        x = rect.left();
    else if (rect.right() > x + width)
        x = rect.right() - width;
    setContentOffset(std::clamp(x, 0.0, maximumOffset()), animated);
}

void PagingScrollViewController::scrollToPage(int page) {
    setContentOffset(std::clamp(page, 0, std::max(numberOfPages() - 1, 0)) * pageWidth(), true);
}

void PagingScrollViewController::setScrollEnabled(bool enabled) {
    m_scrollEnabled = enabled;
    if (!enabled) {
        m_dragPointerStart.reset();
        m_pointerSamples.clear();
    }
}

void PagingScrollViewController::connectPageControl(PageControl* pageControl) {
    connect(pageControl, &PageControl::pageSelected, this, [this](int page) {
        if (m_scrollEnabled)
            scrollToPage(page);
    });
}

void PagingScrollViewController::turnToPageOf(QWidget* focused) {
    const double width = pageWidth();
    if (!focused || !m_contentView->isAncestorOf(focused) || !m_scrollEnabled || width <= 0)
        return;
    const double centre = focused->mapTo(m_contentView, focused->rect().center()).x();
    const int page = int(std::floor(centre / width));
    if (page * width != restingOffset())
        scrollToPage(page);
}

void PagingScrollViewController::applyOffset(double x) {
    const double width = pageWidth();
    m_offset = x;
    m_time = width > 0 ? x / width : 0;
    m_contentView->move(-int(std::lround(x)), 0);
    if (m_animator.applyConstraints(m_time))
        layoutContentView();
    m_animator.applyViews(m_time, width);
    scrollViewDidScroll();
}

void PagingScrollViewController::animateTo(double x) {
    m_animation->stop();
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(x);
    m_animation->setDuration(AnimationDurations::fromMilliseconds(pagingMilliseconds));
    m_animation->start();
}

double PagingScrollViewController::restingOffset() const {
    if (m_animation && m_animation->state() == QAbstractAnimation::Running)
        return m_animation->endValue().toDouble();
    return m_offset;
}

void PagingScrollViewController::resizeEvent(QResizeEvent* event) {
    LMRViewController::resizeEvent(event);
    if (!m_scrollView)
        return;
    // The page in view stays in view; a change of page under way ends on its page at once.
    const double previousWidth = pageWidth();
    const double time = previousWidth > 0 ? restingOffset() / previousWidth : m_time;
    m_animation->stop();
    m_scrollView->setGeometry(rect());
    m_contentView->resize(numberOfPages() * width(), height());
    layoutContentView();
    applyOffset(time * pageWidth());
}

void PagingScrollViewController::recordPointer(quint64 timestamp, double x) {
    m_pointerSamples.push_back({timestamp, x});
    while (m_pointerSamples.size() > 2 &&
           timestamp - m_pointerSamples.front().timestamp > velocityWindowMilliseconds)
        m_pointerSamples.pop_front();
}

double PagingScrollViewController::pointerVelocity() const {
    if (m_pointerSamples.size() < 2)
        return 0;
    const PointerSample& first = m_pointerSamples.front();
    const PointerSample& last = m_pointerSamples.back();
    if (last.timestamp - first.timestamp > velocityWindowMilliseconds ||
        last.timestamp == first.timestamp)
        return 0;
    // The offset grows as the pointer moves left.
    return -(last.x - first.x) * 1000.0 / double(last.timestamp - first.timestamp);
}

void PagingScrollViewController::mousePressEvent(QMouseEvent* event) {
    if (!m_scrollEnabled || event->button() != Qt::LeftButton || !m_scrollView) {
        LMRViewController::mousePressEvent(event);
        return;
    }
    // A press catches a surface that is still moving.
    m_animation->stop();
    m_dragPointerStart = event->globalPosition().x();
    m_dragOffsetStart = m_offset;
    m_pointerSamples.clear();
    recordPointer(event->timestamp(), event->globalPosition().x());
    event->accept();
}

void PagingScrollViewController::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragPointerStart) {
        LMRViewController::mouseMoveEvent(event);
        return;
    }
    const double x = event->globalPosition().x();
    recordPointer(event->timestamp(), x);
    double offset = m_dragOffsetStart - (x - *m_dragPointerStart);
    const double maximum = maximumOffset();
    if (offset < 0)
        offset *= edgeResistance;
    else if (offset > maximum)
        offset = maximum + (offset - maximum) * edgeResistance;
    applyOffset(offset);
}

void PagingScrollViewController::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragPointerStart || event->button() != Qt::LeftButton) {
        LMRViewController::mouseReleaseEvent(event);
        return;
    }
    recordPointer(event->timestamp(), event->globalPosition().x());
    const double velocity = pointerVelocity();
    m_dragPointerStart.reset();
    m_pointerSamples.clear();
    const int page = PageSnapping::targetPage(m_offset, pageWidth(), numberOfPages(), velocity);
    animateTo(page * pageWidth());
}

void PagingScrollViewController::wheelEvent(QWheelEvent* event) {
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // A touchpad gesture turns at most one page; a mouse wheel one per notch. The small steps of
    // a fine wheel or a touchpad add up to a notch. While a page turns, the steps that go on
    // arriving are dropped: they belong to the notch or the flick that turned it.
    const Qt::ScrollPhase phase = event->phase();
    if (phase == Qt::ScrollBegin || phase == Qt::ScrollEnd) {
        m_wheelAccumulated = 0;
        m_wheelGesturePaged = false;
    }
    // Down the page or sideways alike, whichever the wheel turned more: most mice turn only up and
    // down.
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) >= std::abs(angle.y()) ? angle.x() : angle.y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_animation->state() == QAbstractAnimation::Running) {
        m_wheelAccumulated = 0;
        return;
    }
    if (phase == Qt::ScrollMomentum || m_wheelGesturePaged)
        return;
    m_wheelAccumulated += delta;
    if (std::abs(m_wheelAccumulated) < wheelStep)
        return;
    // Turning the wheel away from oneself (a negative step) shows the next page.
    const int direction = m_wheelAccumulated < 0 ? 1 : -1;
    m_wheelAccumulated = 0;
    m_wheelGesturePaged = phase != Qt::NoScrollPhase;
    scrollToPage(
        PageSnapping::neighbourPage(restingOffset(), pageWidth(), numberOfPages(), direction));
}

void PagingScrollViewController::keyPressEvent(QKeyEvent* event) {
    const int direction = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (direction == 0 || !m_scrollEnabled ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        LMRViewController::keyPressEvent(event);
        return;
    }
    scrollToPage(
        PageSnapping::neighbourPage(restingOffset(), pageWidth(), numberOfPages(), direction));
}

} // namespace quillo
