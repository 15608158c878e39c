/*
 * Builds a course row's statistics widget. It holds two text lines, each with an icon, and a bar
 * painted straight from m_progress. Each text setter formats its value through CourseProgress and
 * then calls layoutContent, which places every line from the widget's right edge, so a longer text
 * grows to the left. setProgresserValue either sets the fill at once, or stores the target in
 * m_pendingProgress and starts a single-shot timer. When that timer fires, animateProgress tweens
 * from the fill shown at that moment to the target. Every new fill first stops both a waiting
 * timer and a running tween.
 */
#include "gui/browse/LMRProgressView.h"

#include "gui/browse/CourseLabels.h"

#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"

#include "core/catalogue/CourseProgress.h"
#include "core/style/Device.h"

#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace quillo {

namespace {
// The label is bold at the current profile's stats size, is a child of the view, and shows its
// placeholder text until a setter replaces it.
QLabel* statsLabel(const QString& name, const QString& text, const Color& color, QWidget* parent) {
    QLabel* label = CourseLabels::plainLabel(
        name, Font::boldWithSize(LMRProgressView::statsFontSize()), color, parent);
    label->setText(text);
    return label;
}

// The image is square at the stats icon size: 10 by 10, or 12.5 by 12.5 on iPad.
QLabel* statsIcon(const QString& name, const QString& image, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(name);
    const double size = LMRProgressView::statsIconSize();
    CourseLabels::setImage(icon, image, QSizeF(size, size));
    return icon;
}

// The label's width for its text, so the texts end exactly at their icons.
int textWidth(const QLabel* label) {
    // The text is measured in the label's own font, and an empty text measures 0.
    return label->fontMetrics().horizontalAdvance(label->text());
}
} // namespace

// This and statsIconSize are read with the current profile by statsLabel, statsIcon and
// layoutContent.
double LMRProgressView::statsFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 16 : 11;
}

double LMRProgressView::statsIconSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 12.5 : 10;
}

// Only the size hint uses this width; layoutContent works from the widget's actual width().
int LMRProgressView::intrinsicWidth(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 115 : 85;
}

// Nothing is placed here; the first resizeEvent lays the labels out.
LMRProgressView::LMRProgressView(QWidget* parent)
    : QWidget(parent),
      m_tutorialTime(statsLabel(QStringLiteral("tutorialTime"), QStringLiteral("/ 0.0h"),
                                Color::subtitle(), this)),
      m_userTime(
          statsLabel(QStringLiteral("userTime"), QStringLiteral("0.0h"), Color::appColor(), this)),
      m_clockIcon(statsIcon(QStringLiteral("clockIcon"), QStringLiteral("clock-icon"), this)),
      m_bookIcon(
          statsIcon(QStringLiteral("bookIcon"), QStringLiteral("chapter-lesson-icon"), this)),
      m_tutorialTotal(statsLabel(QStringLiteral("tutorialTotal"), QStringLiteral("/ 100"),
                                 Color::subtitle(), this)),
      m_userProgress(statsLabel(QStringLiteral("userProgress"), QStringLiteral("100"),
                                Color::appColor(), this)) {
    setObjectName(QStringLiteral("progressView"));
    // Clicks fall through to the widget under the statistics.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The timer belongs to the view: gone with it, the delayed update never runs.
    m_progressDelay.setSingleShot(true);
    // The timeout reads m_pendingProgress as it is at that moment, so only the latest target is
    // animated.
    connect(&m_progressDelay, &QTimer::timeout, this, &LMRProgressView::animateProgress);
}

// Every setter lays out again, because a new text width moves its own label and the value label to
// the left of it.
void LMRProgressView::setTotalTimeValue(double hours) {
    m_tutorialTime->setText(CourseProgress::totalTimeText(hours));
    layoutContent();
}

void LMRProgressView::setUserTimeValue(double hours) {
    m_userTime->setText(CourseProgress::userTimeText(hours));
    layoutContent();
}

void LMRProgressView::setUserProgressValue(qsizetype solved) {
    m_userProgress->setText(CourseProgress::userProgressText(solved));
    layoutContent();
}

void LMRProgressView::setTutorialTotalValue(qsizetype total) {
    m_tutorialTotal->setText(CourseProgress::tutorialTotalText(total));
    layoutContent();
}

void LMRProgressView::setProgresserValue(double value, double maximum, double delayInSeconds,
                                         bool animate) {
    // Stopping the timer and the tween first keeps an earlier delayed or running fill from
    // overwriting this one.
    const double target = CourseProgress::fraction(value, maximum);
    m_progressDelay.stop();
    if (m_barAnimation)
        m_barAnimation->stop();
    if (!animate) {
        setProgress(target);
        return;
    }
    m_pendingProgress = target;
    // The delay is rounded to milliseconds: 0.25 s becomes 250 ms. A delay of 0 fires on the next
    // pass of the event loop.
    m_progressDelay.start(int(std::lround(delayInSeconds * 1000)));
}

// The tween starts from the fill drawn at timeout, not at the call. For example, a bar at 0.3 with
// a target of 0.8 slides from 0.3 to 0.8 over the duration AnimationDurations gives for 250 ms.
void LMRProgressView::animateProgress() {
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(m_progress);
    animation->setEndValue(m_pendingProgress);
    animation->setDuration(AnimationDurations::fromMilliseconds(barAnimationMilliseconds));
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& progress) { setProgress(progress.toDouble()); });
    m_barAnimation = animation;
    // DeleteWhenStopped frees the tween when it ends, and the QPointer then reads null, so
    // setProgresserValue skips the stop.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// With two 13-pixel lines the height is 13 + 10 + 13 + 10 + 2 = 48. Both labels share the stats
// font, so their heights match.
QSize LMRProgressView::intrinsicContentSize() const {
    return {intrinsicWidth(), m_tutorialTime->fontMetrics().height() + lineSpacing +
                                  m_tutorialTotal->fontMetrics().height() + lineSpacing +
                                  barHeight};
}

void LMRProgressView::setProgress(double progress) {
    m_progress = progress;
    update();
}

// The bar takes the bottom barHeight rows across the full width. The app colour covers width times
// progress: 0.5 at a width of 85 fills 42.5 pixels.
void LMRProgressView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bar(0, height() - barHeight, width(), barHeight);
    painter.fillRect(bar, Colors::qcolor(Color::border()));
    painter.fillRect(QRectF(bar.topLeft(), QSizeF(bar.width() * m_progress, bar.height())),
                     Colors::qcolor(Color::appColor()));
}

void LMRProgressView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

void LMRProgressView::layoutContent() {
    // lround rounds half away from zero, so 12.5 becomes 13.
    const int icon = int(std::lround(statsIconSize()));
    // Each line right-aligned: the value, 4 points, the total, 8 points, the icon at the edge.
    const auto line = [&](QLabel* value, QLabel* total, QLabel* iconView, int top) {
        const int lineHeight = value->fontMetrics().height();
        const int middle = top + lineHeight / 2;
        // Example at width 85 with a 10-pixel icon: the icon spans x 75 to 85. A 30-pixel total
        // starts at 75 - 8 - 30 = 37, and a 20-pixel value starts at 37 - 4 - 20 = 13.
        const QRect iconFrame(width() - icon, middle - icon / 2, icon, icon);
        iconView->setGeometry(iconFrame);
        const int totalWidth = textWidth(total);
        const QRect totalFrame(iconFrame.left() - iconSpacing - totalWidth, top, totalWidth,
                               lineHeight);
        total->setGeometry(totalFrame);
        const int valueWidth = textWidth(value);
        value->setGeometry(totalFrame.left() - timeSpacing - valueWidth, top, valueWidth,
                           lineHeight);
        // The line's bottom is returned so the next line can start lineSpacing below it.
        return top + lineHeight;
    };
    // Time spent and estimated time go on the clock line; solved and total lessons go on the book
    // line beneath it.
    const int firstBottom = line(m_userTime, m_tutorialTime, m_clockIcon, 0);
    line(m_userProgress, m_tutorialTotal, m_bookIcon, firstBottom + lineSpacing);
}

} // namespace quillo
