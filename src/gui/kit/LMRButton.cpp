/*
 * Paints a button whose title colour and background follow its enabled and pressed state, clipped
 * to a rounded outline, and runs its action on press rather than release. The title and image
 * setters recompute the image and title insets through ButtonContentLayout unless exact insets
 * were set, then ask for new geometry. paintEvent clips to clipPath, fills the state background
 * and places the image and title in the rects ButtonContentLayout derives. Title colours are kept
 * twice: in the fields the getters return and in m_stateTitleColors, which currentTitleColor
 * reads.
 */
#include "gui/kit/LMRButton.h"

#include "gui/kit/Fonts.h"

#include "core/style/Device.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quillo {

namespace {
// These values index m_stateTitleColors, so their order must match the array's three slots.
enum State { normal = 0, highlighted = 1, disabled = 2 };

QColor dimmedWhite() {
    QColor color = Qt::white;
    color.setAlphaF(float(LMRButton::dimmedTitleAlpha));
    return color;
}

// Converts pixels to points by dividing by the device pixel ratio; a 40×40 image at ratio 2 is
// 20×20 points, and a null image has size zero.
QSizeF pointSize(const QImage& image) {
    return image.isNull() ? QSizeF(0, 0) : QSizeF(image.size()) / image.devicePixelRatio();
}
} // namespace

// The state array is filled from the three title fields, which are declared before it and so are
// already set: white, then two dimmed whites.
LMRButton::LMRButton(QWidget* parent)
    : QAbstractButton(parent), m_titleHighlightColor(dimmedWhite()),
      m_titleDisabledColor(dimmedWhite()), m_stateTitleColors{m_titleNormalColor,
                                                              m_titleHighlightColor,
                                                              m_titleDisabledColor} {
    setFont(Fonts::qfont(Font::mediumWithSize(Device::iPhoneSE() ? smallPhoneFontSize : fontSize)));
    connect(this, &QAbstractButton::pressed, this, &LMRButton::handleButtonaction);
}

LMRButton::LMRButton(const QString& title, Action action, QWidget* parent)
    : LMRButton(title, QImage(), std::move(action), parent) {}

LMRButton::LMRButton(const QString& title, const QImage& image, Action action, QWidget* parent)
    : LMRButton(parent) {
    setButtonTitle(title);
    setButtonImage(image);
    setButtonAction(std::move(action));
}

void LMRButton::setButtonTitle(const QString& title) {
    m_title = title;
    setText(title);
    updateButtonAndImageInsets();
}

void LMRButton::setButtonImage(const QImage& image) {
    m_image = image;
    updateButtonAndImageInsets();
}

void LMRButton::setTitleNormalColor(const QColor& color) {
    m_titleNormalColor = color;
    // This overwrites all three state colours, so it discards any earlier highlight or disabled
    // colour, while those two getters keep returning the values last given to their setters.
    m_stateTitleColors[normal] = m_stateTitleColors[highlighted] = m_stateTitleColors[disabled] =
        color;
    update();
}

void LMRButton::setTitleHighlightColor(const QColor& color) {
    m_titleHighlightColor = m_stateTitleColors[highlighted] = color;
    update();
}

void LMRButton::setTitleDisabledColor(const QColor& color) {
    m_titleDisabledColor = m_stateTitleColors[disabled] = color;
    update();
}

QColor LMRButton::currentTitleColor() const {
    if (!isEnabled())
        return m_stateTitleColors[disabled];
    // Disabled takes precedence over pressed, so a disabled button that is down still shows the
    // disabled colour.
    return m_stateTitleColors[isDown() ? highlighted : normal];
}

void LMRButton::setBackgroundNormalColor(const QColor& color) {
    m_backgroundNormalColor = color;
    update();
}

void LMRButton::setBackgroundHighlightColor(const QColor& color) {
    m_backgroundHighlightColor = color;
    update();
}

void LMRButton::setBackgroundDisabledColor(const QColor& color) {
    m_backgroundDisabledColor = color;
    update();
}

QColor LMRButton::currentBackgroundColor() const {
    const QColor& own = !isEnabled() ? m_backgroundDisabledColor
                        : isDown()   ? m_backgroundHighlightColor
                                     : m_backgroundNormalColor;
    // If the normal colour is invalid too, the result is invalid and paintEvent fills nothing.
    return own.isValid() ? own : m_backgroundNormalColor;
}

void LMRButton::setCornerRadius(double radius) {
    // This sets both the radius reported by cornerRadius and the radius used for clipping and the
    // focus ring; before any call they differ, 0 against 4.
    m_cornerRadius = m_layerCornerRadius = radius;
    update();
}

void LMRButton::setTopEdgesCornerRadius(double radius) {
    m_topEdgesCornerRadius = radius;
    update();
}

void LMRButton::setCornerOnlyOnTop(bool onlyOnTop) {
    m_cornerOnlyOnTop = onlyOnTop;
    update();
}

void LMRButton::setContentEdgeInsets(const QMarginsF& insets) {
    m_contentInsets = insets;
    updateGeometry();
    update();
}

QSize LMRButton::sizeHint() const {
    const QSizeF image = pointSize(m_image);
    const QFontMetricsF metrics(font());
    const double titleWidth = m_title.isEmpty() ? 0 : metrics.horizontalAdvance(m_title);
    const double titleHeight = m_title.isEmpty() ? 0 : metrics.height();
    // Width adds the image and the title side by side, and height takes the taller of the two,
    // each plus the content insets; the ButtonContentLayout insets are not added. For example, a
    // 20-point image, a 60-point title and zero side insets give a width of 80.
    return {int(std::ceil(image.width() + titleWidth + m_contentInsets.left() +
                          m_contentInsets.right())),
            int(std::ceil(std::max(image.height(), titleHeight) + m_contentInsets.top() +
                          m_contentInsets.bottom()))};
}

FocusRing::Outline LMRButton::focusRingOutline() const {
    return FocusRing::around(this, m_layerCornerRadius);
}

QPainterPath LMRButton::clipPath() const {
    const QRectF bounds = rect();
    QPainterPath path;
    path.addRoundedRect(bounds, m_layerCornerRadius, m_layerCornerRadius);
    if (!m_cornerOnlyOnTop)
        return path;
    // Rounded at the top only: a rounded rectangle whose lower half is squared off.
    const double r = m_topEdgesCornerRadius;
    QPainterPath top;
    top.addRoundedRect(bounds, r, r);
    QPainterPath square;
    square.addRect(bounds.adjusted(0, bounds.height() / 2, 0, 0));
    // The square covers the lower half, so the bottom keeps the main rounding, while the top is
    // cut by both rounded rects, so its corners follow the larger of the two radii.
    return path.intersected(top.united(square));
}

void LMRButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipPath(clipPath());
    if (const QColor background = currentBackgroundColor(); background.isValid())
        painter.fillRect(rect(), background);

    const QFontMetricsF metrics(font());
    const QSizeF titleSize = m_title.isEmpty()
                                 ? QSizeF(0, 0)
                                 : QSizeF(metrics.horizontalAdvance(m_title), metrics.height());
    const auto rects = ButtonContentLayout::contentRects(rect(), m_contentInsets,
                                                         pointSize(m_image), titleSize, m_insets);
    if (!m_image.isNull())
        painter.drawImage(rects.image, m_image);
    if (!m_title.isEmpty()) {
        painter.setPen(currentTitleColor());
        painter.setFont(font());
        painter.drawText(rects.title, Qt::AlignCenter | Qt::TextSingleLine, m_title);
    }
}

void LMRButton::setImageAndTitleInsets(const ButtonContentLayout::Insets& insets) {
    m_insets = insets;
    m_insetsAreExact = true;
    update();
}

void LMRButton::updateButtonAndImageInsets() {
    if (!m_insetsAreExact)
        m_insets = ButtonContentLayout::insets(!m_title.isEmpty(), !m_image.isNull());
    updateGeometry();
    update();
}

void LMRButton::handleButtonaction() {
    // An empty action is skipped, so a button built without one only emits the usual
    // QAbstractButton signals.
    if (m_action)
        m_action(this);
}

} // namespace quillo
