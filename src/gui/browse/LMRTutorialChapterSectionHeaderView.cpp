/*
 * Builds and lays out the header of one chapter section in the tutorial's table: a background that
 * shows keyboard focus, the chapter picture, a title, a turning open/close arrow, and lesson and
 * challenge progress, each an icon followed by its text. Sizes come from metrics(), chosen by the
 * device profile, and layoutSubviews() places every child again on each resize and each change of
 * progress text. setTouchAction() decides whether the header can be pressed at all. A press first
 * flips the expanded state, which turns the arrow, and then runs the action. prepareForReuse()
 * shows the arrow again, since setTutorial() may have hidden it on an earlier use.
 */
#include "gui/browse/LMRTutorialChapterSectionHeaderView.h"

#include "core/catalogue/ChapterListModel.h"
#include "core/platform/Format.h"
#include "core/style/Device.h"
#include "gui/kit/AnimationDurations.h"
#include "gui/kit/Colors.h"
#include "gui/kit/ElidingLabel.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"
#include "gui/kit/KeyboardFocus.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace quillo {

namespace {
// Plain text keeps a chapter's title from being read as rich text; the colour goes through the
// WindowText role, which is the one a label draws its text with.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const Font& font,
                  const Color& color) {
    auto* label = new ElidingLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(Fonts::qfont(font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Colors::qcolor(color));
    label->setPalette(palette);
    return label;
}

QLabel* makeImageView(QWidget* parent, const QString& objectName) {
    auto* view = new QLabel(parent);
    view->setObjectName(objectName);
    view->setAlignment(Qt::AlignCenter);
    return view;
}

// Loads the named image as a square of the given side.
QPixmap picture(const QString& name, double size) {
    return QPixmap::fromImage(Image::named(name, QSizeF(size, size)));
}

} // namespace

// The parent header is the widget whose focus ring is asked about, so the whole header is tinted
// while it holds keyboard focus; a border line lineWidth high is always drawn across the bottom.
void LMRTutorialChapterSectionHeaderBackgroundView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), KeyboardFocus::showsRing(parentWidget())
                                 ? Colors::qcolor(Color::tableViewSelectedBackgroundViewColor())
                                 : QColor(Qt::white));
    painter.fillRect(QRectF(0, height() - lineWidth, width(), lineWidth),
                     Colors::qcolor(Color::border()));
}

// The open/close arrow, drawn turned by its angle.
class LMRTutorialChapterSectionHeaderView::ArrowView : public QWidget {
public:
    explicit ArrowView(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("collapseIcon"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setImage(const QImage& image) {
        m_image = image;
        update();
    }
    double angle() const { return m_angle; }
    // Starts from the current angle, so reversing mid-turn carries on from where the arrow stands.
    // Stopping the running animation frees it, because it was started with DeleteWhenStopped, and
    // the QPointer then clears.
    void turnTo(double angle) {
        if (m_animation)
            m_animation->stop();
        auto* animation = new QVariantAnimation(this);
        animation->setStartValue(m_angle);
        animation->setEndValue(angle);
        animation->setDuration(AnimationDurations::fromSeconds(arrowTurnDuration));
        animation->setEasingCurve(QEasingCurve::Linear);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_angle = value.toDouble();
            update();
        });
        m_animation = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    // Turns about the widget's centre; the device-independent size keeps high-DPI images at their
    // logical size.
    void paintEvent(QPaintEvent*) override {
        if (m_image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(m_angle);
        const QSizeF size = m_image.deviceIndependentSize();
        painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), m_image);
    }

private:
    QImage m_image;
    double m_angle = collapsedAngle;
    QPointer<QVariantAnimation> m_animation;
};

// Only the device kind changes the numbers, and the first four values are the same on both
// profiles.
LMRTutorialChapterSectionHeaderView::Metrics
LMRTutorialChapterSectionHeaderView::metrics(const DeviceProfile& profile) {
    if (Device::iPad(profile))
        return {20, 22, 20, 28, 22, 48, 22, 18, 8, 18, 22, 15};
    return {20, 22, 20, 28, 16, 40, 16, 12, 4, 12, 16, 11};
}

LMRTutorialChapterSectionHeaderView::LMRTutorialChapterSectionHeaderView(QWidget* parent)
    : LMRTableViewHeaderFooterView(parent),
      m_background(new LMRTutorialChapterSectionHeaderBackgroundView(this)),
      m_chapterIcon(makeImageView(this, QStringLiteral("chapterIcon"))),
      m_collapseIcon(new ArrowView(this)),
      m_lessonIcon(makeImageView(this, QStringLiteral("lessonIcon"))),
      m_challengeIcon(makeImageView(this, QStringLiteral("challengeIcon"))) {
    const Metrics m = metrics();
    m_chapterTitle = makeLabel(this, QStringLiteral("chapterTitle"),
                               Font::circularBoldWithSize(m.titleFontSize), Color::title());
    m_lessonLabel = makeLabel(this, QStringLiteral("lessonLabel"),
                              Font::circularBoldWithSize(m.progressFontSize), Color::subtitle());
    m_challengeLabel = makeLabel(this, QStringLiteral("challengeLabel"),
                                 Font::circularBoldWithSize(m.progressFontSize), Color::subtitle());
    m_collapseIcon->setImage(
        Image::tintedImageWithColor(Image::named(QStringLiteral("chapter-collapse-icon"),
                                                 QSizeF(m.collapseIconSize, m.collapseIconSize)),
                                    Colors::qcolor(Color::appColor())));
    m_lessonIcon->setPixmap(picture(QStringLiteral("chapter-lesson-icon"), m.miniIconSize));
    m_challengeIcon->setPixmap(picture(QStringLiteral("chapter-challenge-icon"), m.miniIconSize));
    // A stop for Tab once it has a touch action.
    setFocusPolicy(Qt::NoFocus);
}

// Animates even when the state is unchanged, which then only restarts a turn to the same angle.
void LMRTutorialChapterSectionHeaderView::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_collapseIcon->turnTo(expanded ? expandedAngle : collapsedAngle);
}

// A null tutorial falls back to a default-constructed picture. Nothing here shows the arrow again;
// only prepareForReuse() does.
void LMRTutorialChapterSectionHeaderView::setTutorial(
    const std::shared_ptr<LMRTutorial>& tutorial) {
    m_tutorial = tutorial;
    const auto chosen = tutorial ? ChapterListModel::chapterPicture(*tutorial, m_section)
                                 : ChapterListModel::ChapterPicture{};
    m_chapterImageName = chosen.imageName;
    m_chapterIcon->setPixmap(picture(chosen.imageName, metrics().chapterIconSize));
    if (!chosen.showsArrow)
        m_collapseIcon->hide();
}

// The angle being drawn at this moment, partway through a running turn.
double LMRTutorialChapterSectionHeaderView::collapseIconAngle() const {
    return m_collapseIcon->angle();
}

bool LMRTutorialChapterSectionHeaderView::isCollapseIconVisible() const {
    return !m_collapseIcon->isHidden();
}

void LMRTutorialChapterSectionHeaderView::prepareForReuse() {
    m_collapseIcon->show();
}

QWidget* LMRTutorialChapterSectionHeaderView::collapseIcon() const {
    return m_collapseIcon;
}

void LMRTutorialChapterSectionHeaderView::setTouchAction(TouchAction action) {
    m_touchAction = std::move(action);
    // The recognizer exists only as the context of the clicked connection, so removing it also
    // drops that connection.
    if (QObject* installed = m_tapRecognizer) {
        // The click that runs the action may be the one that replaces it, so the recognizer in
        // its hands is let go now and freed once the click is over.
        disconnect(this, nullptr, installed, nullptr);
        installed->setParent(nullptr);
        installed->deleteLater();
    }
    m_tapRecognizer = nullptr;
    if (m_touchAction) {
        m_tapRecognizer = new QObject(this);
        m_tapRecognizer->setObjectName(QStringLiteral("tapRecognizer"));
        // Clicks reach the action only while a recognizer is installed.
        connect(this, &QAbstractButton::clicked, m_tapRecognizer, [this] { handleViewTap(); });
    }
    // Without an action there is nothing to press: no hand, and no stop for Tab.
    if (m_touchAction)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    setFocusPolicy(m_touchAction ? Qt::StrongFocus : Qt::NoFocus);
}

// The arrow turns before the action runs, so the action sees the new expanded state.
void LMRTutorialChapterSectionHeaderView::handleViewTap() {
    setExpanded(!m_expanded);
    if (m_touchAction)
        m_touchAction(this);
}

// The debug form of the widget pointer, followed by its section.
QString LMRTutorialChapterSectionHeaderView::description() const {
    QString text;
    QDebug(&text) << this;
    return text + format(u"; section = %@ ", {m_section});
}

void LMRTutorialChapterSectionHeaderView::resizeEvent(QResizeEvent* event) {
    LMRTableViewHeaderFooterView::resizeEvent(event);
    layoutSubviews();
}

// Relaid out because the lesson label's width sets where the challenge icon starts.
void LMRTutorialChapterSectionHeaderView::setLessonProgress(const QString& text) {
    m_lessonLabel->setText(text);
    layoutSubviews();
}

void LMRTutorialChapterSectionHeaderView::setChallengeProgress(const QString& text) {
    m_challengeLabel->setText(text);
    layoutSubviews();
}

// For example, with a width of 300, a rightInset of 20 and a collapseIconSize of 22, arrowLeft is
// 300 - 20 - 22 = 258, and the title ends chapterIconLeftInset short of that.
void LMRTutorialChapterSectionHeaderView::layoutSubviews() {
    const Metrics m = metrics();
    const double w = width();
    const double h = height();
    m_background->setGeometry(rect());
    // Kept beneath every other child, so it never covers the icons or labels.
    m_background->lower();

    m_chapterIcon->setGeometry(qRound(m.leftInset), qRound((h - m.chapterIconSize) / 2),
                               qRound(m.chapterIconSize), qRound(m.chapterIconSize));
    const double arrowLeft = w - m.rightInset - m.collapseIconSize;
    m_collapseIcon->setGeometry(qRound(arrowLeft), qRound((h - m.collapseIconSize) / 2),
                                qRound(m.collapseIconSize), qRound(m.collapseIconSize));

    // The title stops short of the arrow rather than running under it.
    const double textLeft = m.leftInset + m.chapterIconSize + m.chapterIconLeftInset;
    // Clamped at zero, so a very narrow header gives the title no width rather than a negative
    // one.
    const double textWidth = std::max(arrowLeft - m.chapterIconLeftInset - textLeft, 0.0);
    const int titleHeight = m_chapterTitle->sizeHint().height();
    m_chapterTitle->setGeometry(qRound(textLeft), qRound(m.topInset), qRound(textWidth),
                                titleHeight);

    // The progress row sits on a shared bottom line, bottomInset above the edge; x moves
    // rightwards past each icon and label in turn.
    const double bottom = h - m.bottomInset;
    double x = textLeft;
    const auto placeIcon = [&](QLabel* icon) {
        icon->setGeometry(qRound(x), qRound(bottom - m.miniIconSize), qRound(m.miniIconSize),
                          qRound(m.miniIconSize));
        x += m.miniIconSize + m.miniIconLabelInset;
    };
    const auto placeLabel = [&](QLabel* label) {
        const QSize size = label->sizeHint();
        // Labels take their full size hint, so their text sets how far x moves.
        label->setGeometry(qRound(x), qRound(bottom) - size.height(), size.width(), size.height());
        x += size.width();
    };
    placeIcon(m_lessonIcon);
    placeLabel(m_lessonLabel);
    // The gap between the lesson pair and the challenge pair.
    x += m.lessonchallengeInset;
    placeIcon(m_challengeIcon);
    placeLabel(m_challengeLabel);
}

} // namespace quillo
