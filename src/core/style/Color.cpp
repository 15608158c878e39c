/*
 * Converts between hex colour text and Color, and supplies the app's named palette.
 * colorWithHexString accepts '#', leading whitespace and a 0x prefix, and it never fails;
 * hexStringFromColor writes '#RRGGBB'. Most palette entries parse a literal once into a
 * function-local static. A few build their colour with rgb() or white() on each call, and some
 * return another entry, so they change along with it.
 */
#include "core/style/Color.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillo {

namespace {
// Only ASCII hex digits count; anything else, including non-ASCII digits, answers -1, and that
// ends parsing.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
} // namespace

Color Color::colorWithHexString(QStringView hex) {
    // Every '#' is dropped wherever it stands, so text with or without a leading '#' parses the
    // same, and a '#' between digits is skipped too.
    QString digits;
    digits.reserve(hex.size());
    for (QChar c : hex) {
        if (c != u'#')
            digits += c;
    }
    qsizetype i = 0;
    // Only leading whitespace is skipped; whitespace after the prefix or between digits ends the
    // number.
    while (i < digits.size() && digits[i].isSpace())
        ++i;
    // The i + 1 check means a lone "0" is read as a digit, not as the start of a prefix; "0x" with
    // nothing after it gives 0.
    if (i + 1 < digits.size() && digits[i] == u'0' &&
        (digits[i + 1] == u'x' || digits[i + 1] == u'X'))
        i += 2;
    constexpr quint64 max32 = std::numeric_limits<quint32>::max();
    quint64 value = 0;
    // Parsing stops at the first non-hex character and keeps the digits read so far, so text with
    // no digits gives 0, which is black.
    for (; i < digits.size(); ++i) {
        const int d = hexDigit(digits[i]);
        if (d < 0)
            break;
        // Capping each step at 2^32 keeps value * 16 far below the 64-bit limit, however long the
        // text is.
        value = std::min(value * 16 + quint64(d), max32 + 1); // saturates past 32 bits
    }
    // Only the low 24 bits become channels, and a leading byte is dropped: 80FF8000 gives red
    // 0xFF, green 0x80 and blue 0, that is 1.0, 128/255 and 0. Nine or more digits saturate to
    // FFFFFFFF, which gives white.
    const quint32 v = quint32(std::min(value, max32));
    return rgb(((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0);
}

// Each channel is scaled by 255 and truncated, not rounded: 0.5 gives 127.5, which becomes 127,
// written 7F, and 1.0 gives FF. Channels from 0 to 1 give two zero-padded digits each, and toUpper
// makes the letters upper case.
QString Color::hexStringFromColor(const Color& color) {
    const auto byte = [](double component) { return int(std::trunc(component * 255.0)); };
    return QStringLiteral("#%1%2%3")
        .arg(byte(color.red()), 2, 16, QLatin1Char('0'))
        .arg(byte(color.green()), 2, 16, QLatin1Char('0'))
        .arg(byte(color.blue()), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The literal is parsed once, on the first call, into a function-local static whose initialisation
// C++ makes thread-safe; each call returns a copy.
Color Color::errorColor() {
    static const Color c = colorWithHexString(u"FB5065");
    return c;
}

Color Color::buttonDisabledColor() {
    static const Color c = colorWithHexString(u"CFCFCF");
    return c;
}

// Unlike the hex entries, this and the rgb() entries build their colour on every call rather than
// caching it.
Color Color::viewControllerTransitionBackgroundColor() {
    return white(0, 0.84);
}

Color Color::navigationBarLightGrayTintColor() {
    // Writing channels as byte / 255 matches what colorWithHexString makes for the same bytes.
    return rgb(252 / 255.0, 252 / 255.0, 253 / 255.0);
}

// 0.976 is not a whole byte: 0.976 × 255 = 248.88, which hexStringFromColor truncates to 248 (F8).
// lessonViewBackgroundColor repeats the literal, so changing one leaves the other.
Color Color::tabBarBackgroundColor() {
    return rgb(0.976, 0.976, 0.976);
}

Color Color::tableViewBackgroundColor() {
    static const Color c = colorWithHexString(u"EDF0F1");
    return c;
}

// Same text as collectionViewBackgroundColor, but a separate static, so each can change alone.
Color Color::tableViewSelectedBackgroundViewColor() {
    static const Color c = colorWithHexString(u"F5F5F5");
    return c;
}

Color Color::collectionViewBackgroundColor() {
    static const Color c = colorWithHexString(u"F5F5F5");
    return c;
}

Color Color::collectionViewCellBackgroundColor() {
    static const Color c = colorWithHexString(u"FAFAFA");
    return c;
}

// Returns veryLightGray, so it follows any change to that entry.
Color Color::collectionViewCellSelectedBackgroundColor() {
    return veryLightGray();
}

Color Color::collectionViewCellBorderColor() {
    static const Color c = colorWithHexString(u"E2E2E2");
    return c;
}

Color Color::tableViewChapterToResolveColor() {
    static const Color c = colorWithHexString(u"AFA9A9");
    return c;
}

Color Color::lessonViewBackgroundColor() {
    return rgb(0.976, 0.976, 0.976);
}

Color Color::lessonViewModuleBackgroundColor() {
    return white(1.0);
}

Color Color::lessonViewModuleBorderdColor() {
    static const Color c = colorWithHexString(u"E3E2E2");
    return c;
}

Color Color::lessonViewModuleBackgroundColorSelected() {
    static const Color c = colorWithHexString(u"F1F2F3");
    return c;
}

Color Color::lessonViewModuleHeaderColor() {
    static const Color c = colorWithHexString(u"979696");
    return c;
}

Color Color::lessonViewInteractiveElementsPlaceholder() {
    static const Color c = colorWithHexString(u"D5D5D5");
    return c;
}

Color Color::lessonViewModuleCorrectColor() {
    // Follows tavoGreen.
    return tavoGreen();
}

Color Color::lessonViewModuleWrongColor() {
    // Follows errorColor.
    return errorColor();
}

Color Color::lessonViewColorForDefault() {
    // The token colours below reuse a few texts across many kinds; each kind has its own static,
    // so recolouring one kind touches no other.
    static const Color c = colorWithHexString(u"695d69");
    return c;
}

Color Color::lessonViewColorForOutput() {
    return white(1.0);
}

Color Color::lessonViewColorForKeyword() {
    static const Color c = colorWithHexString(u"7b59c0");
    return c;
}

Color Color::lessonViewColorForBuiltIn() {
    static const Color c = colorWithHexString(u"F29713");
    return c;
}

Color Color::lessonViewColorForType() {
    static const Color c = colorWithHexString(u"F29713");
    return c;
}

Color Color::lessonViewColorForLiteral() {
    static const Color c = colorWithHexString(u"EA54D4");
    return c;
}

Color Color::lessonViewColorForNumber() {
    static const Color c = colorWithHexString(u"1B88FF");
    return c;
}

Color Color::lessonViewColorForRegexp() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForString() {
    static const Color c = colorWithHexString(u"EB3B50");
    return c;
}

Color Color::lessonViewColorForSubst() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForSymbol() {
    static const Color c = colorWithHexString(u"EB3B50");
    return c;
}

Color Color::lessonViewColorForClass() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForFunction() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForTitle() {
    static const Color c = colorWithHexString(u"1B88FF");
    return c;
}

Color Color::lessonViewColorForParams() {
    static const Color c = colorWithHexString(u"F29713");
    return c;
}

Color Color::lessonViewColorForComment() {
    static const Color c = colorWithHexString(u"BEBDBD");
    return c;
}

Color Color::lessonViewColorForDoctag() {
    static const Color c = colorWithHexString(u"EB3B50");
    return c;
}

Color Color::lessonViewColorForMeta() {
    static const Color c = colorWithHexString(u"F29713");
    return c;
}

Color Color::lessonViewColorForMetaKeyword() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForMetaString() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForSection() {
    static const Color c = colorWithHexString(u"1B88FF");
    return c;
}

Color Color::lessonViewColorForTag() {
    static const Color c = colorWithHexString(u"695d69");
    return c;
}

Color Color::lessonViewColorForName() {
    static const Color c = colorWithHexString(u"EB3B50");
    return c;
}

Color Color::lessonViewColorForBuiltinName() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForAttr() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForAttribute() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForVariable() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForSelectorTag() {
    static const Color c = colorWithHexString(u"7b59c0");
    return c;
}

Color Color::lessonViewColorForSelectorId() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForSelectorClass() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForSelectorAttr() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForSelectorPseudo() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForLink() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForBullet() {
    static const Color c = colorWithHexString(u"EB3B50");
    return c;
}

Color Color::lessonViewColorForCode() {
    static const Color c = colorWithHexString(u"525753");
    return c;
}

Color Color::lessonViewColorForEmphasis() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForStrong() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForFormula() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorFor() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForQuote() {
    static const Color c = colorWithHexString(u"BEBDBD");
    return c;
}

Color Color::lessonViewColorForTemplateTag() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForTemplateVariable() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForAddition() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForDeletion() {
    static const Color c = colorWithHexString(u"1FB949");
    return c;
}

Color Color::lessonViewColorForInlineCodeBackground() {
    static const Color c = colorWithHexString(u"EBEBEB");
    return c;
}

Color Color::appColor() {
    // Follows quilloBlue.
    return quilloBlue();
}

Color Color::quilloBlue() {
    // The '#' in these texts is dropped by parsing, so they give the same colour as the bare form.
    static const Color c = colorWithHexString(u"#3F9BFF");
    return c;
}

Color Color::tavoGreen() {
    static const Color c = colorWithHexString(u"#00C860");
    return c;
}

Color Color::tavoDarkGreen() {
    static const Color c = colorWithHexString(u"#107B43");
    return c;
}

Color Color::tavoLightGreen() {
    static const Color c = colorWithHexString(u"#F0FFF7");
    return c;
}

Color Color::tavoYellow() {
    static const Color c = colorWithHexString(u"#FFC740");
    return c;
}

Color Color::tavoLightYellow() {
    static const Color c = colorWithHexString(u"#FFFDF8");
    return c;
}

Color Color::tavoPurple() {
    static const Color c = colorWithHexString(u"#9865F2");
    return c;
}

Color Color::tavoLightPurple() {
    static const Color c = colorWithHexString(u"#F5EFFF");
    return c;
}

Color Color::brightSkyBlue() {
    static const Color c = colorWithHexString(u"#00B0FF");
    return c;
}

Color Color::title() {
    // title and darkGray share their text but not their storage, and so do subtitle and lightGray.
    static const Color c = colorWithHexString(u"#585858");
    return c;
}

Color Color::subtitle() {
    static const Color c = colorWithHexString(u"#C6C6C6");
    return c;
}

Color Color::darkGray() {
    static const Color c = colorWithHexString(u"#585858");
    return c;
}

Color Color::lightGray() {
    static const Color c = colorWithHexString(u"#C6C6C6");
    return c;
}

Color Color::mediumGray() {
    static const Color c = colorWithHexString(u"#828282");
    return c;
}

Color Color::veryLightGray() {
    static const Color c = colorWithHexString(u"#EEEEEE");
    return c;
}

Color Color::background() {
    static const Color c = colorWithHexString(u"#F7F7F7");
    return c;
}

Color Color::border() {
    static const Color c = colorWithHexString(u"#ECECEC");
    return c;
}

Color Color::lightBorder() {
    static const Color c = colorWithHexString(u"#EDEDED");
    return c;
}

Color Color::rhino() {
    static const Color c = colorWithHexString(u"#E4E4E4");
    return c;
}

Color Color::placeholder() {
    // Same text as lessonViewInteractiveElementsPlaceholder, parsed into a separate static.
    static const Color c = colorWithHexString(u"#D5D5D5");
    return c;
}

Color Color::close() {
    static const Color c = colorWithHexString(u"#A2A2A2");
    return c;
}

Color Color::facebook() {
    static const Color c = colorWithHexString(u"#3B5998");
    return c;
}

Color Color::twitter() {
    static const Color c = colorWithHexString(u"#1DA1F2");
    return c;
}

Color Color::overlay() {
    // Built on each call, and it differs from viewControllerTransitionBackgroundColor only in the
    // second argument to white().
    return white(0, 0.85);
}

} // namespace quillo
