#include "ModuleHeaderLabel.h"

#include "kit/Colors.h"
#include "kit/Fonts.h"

#include "platform/Device.h"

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
