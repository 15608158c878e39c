/*
 * Sets up the caption: plain text, so markup in the string shows as typed, a medium font at the
 * phone or standard size, and a fixed hex text colour.
 */
#include "gui/player/ModuleHeaderLabel.h"

#include "gui/kit/Colors.h"
#include "gui/kit/Fonts.h"

#include "core/style/Device.h"

namespace quillo {

ModuleHeaderLabel::ModuleHeaderLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(Fonts::qfont(Font::mediumWithSize(Device::iPhone() ? phoneFontSize : fontSize)));
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, Colors::qcolor(Color::colorWithHexString(u"#979696")));
    setPalette(colors);
}

} // namespace quillo
