/*
 * Builds and places the labels the course screens share. plainLabel makes an eliding label that
 * lets clicks through, in a given font and an optional colour. shrinkToFit lowers a label's font
 * through FittingLabel. layoutIdentity sets the geometry of picture, difficulty and title in one
 * row. The size helpers return the larger value when Device::iPad reports a tablet for the
 * profile.
 */
#include "gui/browse/CourseLabels.h"

#include "gui/kit/Colors.h"
#include "gui/kit/ElidingLabel.h"
#include "gui/kit/FittingLabel.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Image.h"

#include "core/style/Device.h"

#include <QLabel>

#include <algorithm>

namespace quillo {

double CourseLabels::nameFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 22 : 16.5;
}

double CourseLabels::difficultyFontSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 15 : 13;
}

int CourseLabels::iconSize(const DeviceProfile& profile) {
    return Device::iPad(profile) ? 48 : 40;
}

QLabel* CourseLabels::plainLabel(const QString& objectName, const Font& font,
                                 const std::optional<Color>& color, QWidget* parent) {
    auto* label = new ElidingLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::qfont(font));
    // Only the WindowText role is set; with no colour the label keeps the palette it inherits.
    if (color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Colors::qcolor(*color));
        label->setPalette(palette);
    }
    // Inside a button a label would inherit the button's roles and draw in its text colour.
    label->setForegroundRole(QPalette::WindowText);
    // Mouse events pass to the widget beneath, so a label inside a tappable cell does not take its
    // clicks.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void CourseLabels::setImage(QLabel* label, const QString& imageName, QSizeF size) {
    label->setPixmap(QPixmap::fromImage(Image::named(imageName, size)));
}

void CourseLabels::shrinkToFit(QLabel* label, const Font& font, int width, int minimumPixelSize,
                               int lines) {
    // The font is fitted to the label's current text, so the text must be set first; a later
    // setText keeps the shrunk font until this runs again.
    label->setFont(FittingLabel::fittingFont(Fonts::qfont(font), label->text(), width,
                                             minimumPixelSize, lines));
}

void CourseLabels::layoutIdentity(QLabel* icon, QLabel* difficulty, QLabel* title, int iconLeft,
                                  int iconSize, int spacing, int right, int height) {
    // Example: a height of 60 and an iconSize of 40 give a top of 10; an odd remainder rounds
    // down, leaving the extra pixel below.
    const QRect picture(iconLeft, (height - iconSize) / 2, iconSize, iconSize);
    icon->setGeometry(picture);
    // QRect::right() is left + width - 1, hence the + 1: with iconLeft 16 and iconSize 40, right()
    // is 55 and the text starts at 56 + spacing.
    const int left = picture.right() + 1 + spacing;
    // Clamped at zero, so a right edge left of the text start gives an empty label rather than a
    // negative width.
    const int width = std::max(right - left, 0);
    difficulty->setGeometry(left, picture.top(), width, difficulty->fontMetrics().height());
    const int titleHeight = title->fontMetrics().height();
    // bottom() + 1 is the picture's lower edge, so the title's last row of pixels lines up with
    // the picture's.
    title->setGeometry(left, picture.bottom() + 1 - titleHeight, width, titleHeight);
}

} // namespace quillo
