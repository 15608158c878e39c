/*
 * Builds the app's fonts by joining a family prefix and a weight suffix into one PostScript name,
 * and reads weight and style back from the text of that name. code() and title() choose their
 * point size from the Device checks.
 */
#include "core/style/Font.h"

#include "core/style/Device.h"

namespace quillo {

bool Font::isBold() const {
    return m_name.endsWith(u"Bold");
}

// This uses contains rather than endsWith, so "BookItalic" matches even though "Book" comes before
// the style.
bool Font::isItalic() const {
    return m_name.contains(u"Italic");
}

Font Font::boldWithSize(double size) {
    return {roundedPrefix + QStringLiteral("Bold"), size};
}
Font Font::bookWithSize(double size) {
    return {roundedPrefix + QStringLiteral("Book"), size};
}
Font Font::bookItalicWithSize(double size) {
    return {roundedPrefix + QStringLiteral("BookItalic"), size};
}
Font Font::mediumWithSize(double size) {
    return {roundedPrefix + QStringLiteral("Medium"), size};
}
Font Font::circularBoldWithSize(double size) {
    return {circularBoldName, size};
}

Font Font::code() {
    return {codeName, Device::iPhone() ? 15.5 : 17.5};
}

Font Font::title() {
    if (!Device::iPhone())
        return bookWithSize(32);
    return bookWithSize(Device::iPhoneNarrow() ? 20 : 24);
}

} // namespace quillo
