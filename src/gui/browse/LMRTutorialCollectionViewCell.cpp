/*
 * Draws a white card with round corners and stacks its header, prerequisites, description and
 * footer from top to bottom, using heights from CourseOverview::sections for the card's height and
 * prerequisite count. The header's own views are placed by layoutHeader. The private Header widget
 * calls it on every resize, and showCheckmark calls it after adding the checkmark. setSections
 * moves the caller's section widgets into the card and lays them out. prepareForReuse clears the
 * header labels and deletes the checkmark and the sections, and their QPointer fields then read
 * null. The estimated time is a TagLabel that paints an app-coloured rounded rectangle under its
 * text.
 */
#include "gui/browse/LMRTutorialCollectionViewCell.h"

#include "gui/browse/CourseLabels.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"

#include "core/catalogue/CourseOverview.h"
#include "core/style/Device.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillo {

namespace {
// The estimated time: white text on a small accent-coloured tag with round corners.
class TagLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The painter lives in its own block so that it is destroyed before QLabel::paintEvent
            // opens its own painter on the same widget. The text is then drawn on top of the tag.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Colors::qcolor(Color::appColor()));
            painter.drawRoundedRect(QRectF(rect()),
                                    LMRTutorialCollectionViewCell::estimatedTimeCornerRadius,
                                    LMRTutorialCollectionViewCell::estimatedTimeCornerRadius);
        }
        QLabel::paintEvent(event);
    }
};

// The header section, which places the card's four views whenever it is resized.
class Header : public QWidget {
public:
    // The header is a child of the card, so the card's layoutSections sets its size. Each such
    // change comes back here through resizeEvent.
    explicit Header(LMRTutorialCollectionViewCell* card) : QWidget(card), m_card(card) {
        setObjectName(QStringLiteral("cardHeader"));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The base handles the event first, so the header already has its new size when
        // layoutHeader reads its width.
        m_card->layoutHeader();
    }

private:
    LMRTutorialCollectionViewCell* m_card;
};
} // namespace

// Each of these three font sizes depends on the device class. The larger value is used when
// Device::iPad reports true for the profile, for example 16 for the difficulty on a tablet and 10
// otherwise.
double LMRTutorialCollectionViewCell::difficultyFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 16 : 10;
}

double LMRTutorialCollectionViewCell::estimatedTimeFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 13 : 10;
}

double LMRTutorialCollectionViewCell::nameFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 22 : 15;
}

// m_header is declared before the labels, so it already exists when they are created as its
// children. Reordering those fields would pass an uninitialised pointer as the labels' parent.
LMRTutorialCollectionViewCell::LMRTutorialCollectionViewCell(QWidget* parent)
    : QWidget(parent), m_header(new Header(this)),
      m_difficultyLabel(CourseLabels::plainLabel(QStringLiteral("cardDifficulty"),
                                                 Font::mediumWithSize(difficultyFontSize()),
                                                 Color::appColor(), m_header)),
      m_estimatedTimeLabel(new TagLabel(m_header)),
      m_tutorialNameLabel(CourseLabels::plainLabel(QStringLiteral("cardName"),
                                                   Font::circularBoldWithSize(nameFontSize()),
                                                   Color::darkGray(), m_header)),
      m_icon(new QLabel(m_header)) {
    setObjectName(QStringLiteral("LMRTutorialCollectionViewCell"));
    m_estimatedTimeLabel->setObjectName(QStringLiteral("cardEstimatedTime"));
    // Plain text keeps the time string from being read as rich text. Its measured width in
    // layoutHeader then matches what is drawn.
    m_estimatedTimeLabel->setTextFormat(Qt::PlainText);
    m_estimatedTimeLabel->setAlignment(Qt::AlignCenter);
    m_estimatedTimeLabel->setFont(Fonts::qfont(Font::mediumWithSize(estimatedTimeFontSize())));
    // The white text colour goes through the palette's WindowText role, which QLabel uses for its
    // text, so it shows against the accent tag.
    QPalette palette = m_estimatedTimeLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_estimatedTimeLabel->setPalette(palette);
    m_icon->setObjectName(QStringLiteral("cardIcon"));
    m_tutorialNameLabel->setAlignment(Qt::AlignCenter);
}

// The checkmark is created on demand as a child of the header. It is placed at once because the
// header's size may not change afterwards.
void LMRTutorialCollectionViewCell::showCheckmark() {
    auto* checkmark = new QLabel(m_header);
    checkmark->setObjectName(QStringLiteral("cardCheckmark"));
    CourseLabels::setImage(checkmark, QStringLiteral("checkmark-icon"),
                           QSizeF(checkmarkSize, checkmarkSize));
    checkmark->show();
    m_checkmark = checkmark;
    layoutHeader();
}

void LMRTutorialCollectionViewCell::setSections(QWidget* prerequisites, qsizetype prerequisiteCount,
                                                QWidget* description, QWidget* footer) {
    m_prerequisites = prerequisites;
    // The count is forced to 0 when no prerequisites widget is given, so a count without a widget
    // never reaches CourseOverview::sections.
    m_prerequisiteCount = prerequisites ? prerequisiteCount : 0;
    m_description = description;
    m_footer = footer;
    for (QWidget* section : {prerequisites, description, footer}) {
        if (!section)
            continue;
        // Giving a widget a new parent hides it in Qt, so each section must be shown again after
        // it is moved into the card.
        section->setParent(this);
        section->show();
    }
    layoutSections();
}

// Deleting through the QPointer fields leaves them null, so the accessors and layoutSections see
// no sections afterwards. A field that is already null deletes nothing.
void LMRTutorialCollectionViewCell::prepareForReuse() {
    for (QLabel* label : {m_difficultyLabel, m_estimatedTimeLabel, m_tutorialNameLabel, m_icon})
        label->clear();
    delete m_checkmark;
    delete m_prerequisites;
    delete m_description;
    delete m_footer;
    m_prerequisiteCount = 0;
}

// The whole widget is filled with a white rounded rectangle of radius cornerRadius, leaving the
// corners outside it unpainted.
void LMRTutorialCollectionViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

void LMRTutorialCollectionViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSections();
}

// Each section runs from the rounded running top to the rounded top after its height, so
// neighbours share an edge with no gap or overlap. For example, heights 100.4 and 50.4 give the
// header y 0 and height 100, and the next section y 100 and height 51. A null section still
// advances top, so the sections after it keep their places.
void LMRTutorialCollectionViewCell::layoutSections() {
    const CourseOverview::Sections heights =
        CourseOverview::sections(height(), m_prerequisiteCount);
    double top = 0;
    const auto stack = [&](QWidget* section, double sectionHeight) {
        const int y = int(std::lround(top));
        top += sectionHeight;
        if (section)
            section->setGeometry(0, y, width(), int(std::lround(top)) - y);
    };
    stack(m_header, heights.header);
    stack(m_prerequisites, heights.prerequisites);
    stack(m_description, heights.description);
    stack(m_footer, heights.footer);
}

// The difficulty sits at (10, 15) at its natural size. The time tag is its text width plus 16,
// right-aligned 10 from the edge. For example, a 300-wide header and a 40-wide text give a 56-wide
// tag at x 234, y 10, height 22. The icon is centred at y 35. The name is centred 8 below the
// icon, with its width clamped to the header's width. The checkmark goes 8 below the tag, here at
// y 40.
void LMRTutorialCollectionViewCell::layoutHeader() {
    const int width = m_header->width();
    m_difficultyLabel->setGeometry(
        QRect(QPoint(difficultyLeft, difficultyTop), m_difficultyLabel->sizeHint()));
    const int timeWidth =
        m_estimatedTimeLabel->fontMetrics().horizontalAdvance(m_estimatedTimeLabel->text()) +
        estimatedTimePadding;
    const QRect time(width - estimatedTimeRight - timeWidth, estimatedTimeTop, timeWidth,
                     estimatedTimeHeight);
    m_estimatedTimeLabel->setGeometry(time);
    const QSize icon = m_icon->sizeHint();
    m_icon->setGeometry((width - icon.width()) / 2, iconTop, icon.width(), icon.height());
    const QSize name = m_tutorialNameLabel->sizeHint();
    const int nameWidth = std::min(name.width(), width);
    m_tutorialNameLabel->setGeometry((width - nameWidth) / 2,
                                     m_icon->geometry().bottom() + 1 + nameSpacing, nameWidth,
                                     name.height());
    if (m_checkmark)
        m_checkmark->setGeometry(width - checkmarkRight - checkmarkSize,
                                 time.bottom() + 1 + checkmarkSpacing, checkmarkSize,
                                 checkmarkSize);
}

} // namespace quillo
