/*
 * Lays out a swipeable course row. The icon, difficulty and name labels are created in the cell's
 * contentView, and a progress view sits at its intrinsic size, right-aligned and vertically
 * centred. On each resize, layoutContent places the progress view first and then gives its left
 * edge to CourseLabels::layoutIdentity as the limit for the icon and labels.
 */
#include "gui/browse/LMRTutorialTableViewCell.h"

#include "gui/browse/CourseLabels.h"

#include "gui/browse/LMRProgressView.h"

#include "gui/kit/Colors.h"

#include "core/style/Device.h"

#include <QLabel>

namespace quillo {

// This is the gap kept between the progress view and the row's right edge: 22 on a tablet and 16
// otherwise.
int LMRTutorialTableViewCell::progressLeftPadding(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 22 : 16;
}

LMRTutorialTableViewCell::LMRTutorialTableViewCell(QWidget* parent)
    : LMRSwipeTableViewCell(parent), m_icon(new QLabel(contentView())),
      m_difficultyLabel(
          CourseLabels::plainLabel(QStringLiteral("courseDifficulty"),
                                   Font::mediumWithSize(CourseLabels::difficultyFontSize()),
                                   Color::subtitle(), contentView())),
      m_nameLabel(CourseLabels::plainLabel(QStringLiteral("courseName"),
                                           Font::circularBoldWithSize(CourseLabels::nameFontSize()),
                                           Color::title(), contentView())),
      m_progressView(new LMRProgressView(contentView())) {
    m_icon->setObjectName(QStringLiteral("courseIcon"));
    setSelectedBackgroundColor(Colors::qcolor(Color::tableViewSelectedBackgroundViewColor()));
    // The picture ignores the mouse, so presses and drags that start on it reach the row instead.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LMRTutorialTableViewCell::setIconImage(const QString& imageName) {
    const int size = CourseLabels::iconSize();
    CourseLabels::setImage(m_icon, imageName, QSizeF(size, size));
}

void LMRTutorialTableViewCell::resizeEvent(QResizeEvent* event) {
    LMRSwipeTableViewCell::resizeEvent(event);
    layoutContent();
}

void LMRTutorialTableViewCell::layoutContent() {
    const QSize progress = m_progressView->intrinsicContentSize();
    // For example, a row 375 wide and 78 high with a 60 by 40 progress view and a 16 gap puts the
    // view at x 299, y 19.
    const QRect progressFrame(width() - progressLeftPadding() - progress.width(),
                              (height() - progress.height()) / 2, progress.width(),
                              progress.height());
    m_progressView->setGeometry(progressFrame);
    CourseLabels::layoutIdentity(m_icon, m_difficultyLabel, m_nameLabel, iconLeft,
                                 CourseLabels::iconSize(), labelSpacing, progressFrame.left(),
                                 height());
}

} // namespace quillo
