#pragma once

#include <QString>
#include <QStringView>

namespace quillo {

// A colour value: red, green, blue and alpha in 0..1, made from RGB or from a white level.
//
// Mapping of the platform extensions this class stands for:
//   UIColor(Tavo)   -> colorWithHexString, hexStringFromColor, the interface and lesson palette
//   UIColor(Quillo) -> the named application palette (appColor and the rest)
class Color {
public:
    constexpr Color() = default;
    static constexpr Color rgb(double r, double g, double b, double a = 1.0) {
        return Color(r, g, b, a, false);
    }
    static constexpr Color white(double w, double a = 1.0) { return Color(w, w, w, a, true); }

    constexpr double red() const { return m_r; }
    constexpr double green() const { return m_g; }
    constexpr double blue() const { return m_b; }
    constexpr double alpha() const { return m_a; }
    // Colours made from a white level have two components (white, alpha), the others four.
    constexpr int componentCount() const { return m_white ? 2 : 4; }

    // Six hex digits; every "#" is ignored; reading stops at the first non-hex character; a
    // value too large for 32 bits reads as all bits set; bits 24-31 are dropped. Text without
    // any hex digit gives opaque black.
    static Color colorWithHexString(QStringView hex);
    // "#RRGGBB" in upper case, components truncated toward zero; alpha is never written.
    static QString hexStringFromColor(const Color& color);

    bool operator==(const Color&) const = default;

    // Interface colours.
    static Color errorColor();
    static Color buttonDisabledColor();
    static Color viewControllerTransitionBackgroundColor();
    static Color navigationBarLightGrayTintColor();
    static Color tabBarBackgroundColor();
    static Color tableViewBackgroundColor();
    static Color tableViewSelectedBackgroundViewColor();
    static Color collectionViewBackgroundColor();
    static Color collectionViewCellBackgroundColor();
    static Color collectionViewCellSelectedBackgroundColor();
    static Color collectionViewCellBorderColor();
    static Color tableViewChapterToResolveColor();
    static Color lessonViewBackgroundColor();
    static Color lessonViewModuleBackgroundColor();
    static Color lessonViewModuleBorderdColor();
    static Color lessonViewModuleBackgroundColorSelected();
    static Color lessonViewModuleHeaderColor();
    static Color lessonViewInteractiveElementsPlaceholder();
    static Color lessonViewModuleCorrectColor();
    static Color lessonViewModuleWrongColor();

    // Lesson text and syntax colours.
    static Color lessonViewColorForDefault();
    static Color lessonViewColorForOutput();
    static Color lessonViewColorForKeyword();
    static Color lessonViewColorForBuiltIn();
    static Color lessonViewColorForType();
    static Color lessonViewColorForLiteral();
    static Color lessonViewColorForNumber();
    static Color lessonViewColorForRegexp();
    static Color lessonViewColorForString();
    static Color lessonViewColorForSubst();
    static Color lessonViewColorForSymbol();
    static Color lessonViewColorForClass();
    static Color lessonViewColorForFunction();
    static Color lessonViewColorForTitle();
    static Color lessonViewColorForParams();
    static Color lessonViewColorForComment();
    static Color lessonViewColorForDoctag();
    static Color lessonViewColorForMeta();
    static Color lessonViewColorForMetaKeyword();
    static Color lessonViewColorForMetaString();
    static Color lessonViewColorForSection();
    static Color lessonViewColorForTag();
    static Color lessonViewColorForName();
    static Color lessonViewColorForBuiltinName();
    static Color lessonViewColorForAttr();
    static Color lessonViewColorForAttribute();
    static Color lessonViewColorForVariable();
    static Color lessonViewColorForSelectorTag();
    static Color lessonViewColorForSelectorId();
    static Color lessonViewColorForSelectorClass();
    static Color lessonViewColorForSelectorAttr();
    static Color lessonViewColorForSelectorPseudo();
    static Color lessonViewColorForLink();
    static Color lessonViewColorForBullet();
    static Color lessonViewColorForCode();
    static Color lessonViewColorForEmphasis();
    static Color lessonViewColorForStrong();
    static Color lessonViewColorForFormula();
    static Color lessonViewColorFor();
    static Color lessonViewColorForQuote();
    static Color lessonViewColorForTemplateTag();
    static Color lessonViewColorForTemplateVariable();
    static Color lessonViewColorForAddition();
    static Color lessonViewColorForDeletion();
    static Color lessonViewColorForInlineCodeBackground();

    // The application palette.
    static Color appColor();
    static Color quilloBlue();
    static Color tavoGreen();
    static Color tavoDarkGreen();
    static Color tavoLightGreen();
    static Color tavoYellow();
    static Color tavoLightYellow();
    static Color tavoPurple();
    static Color tavoLightPurple();
    static Color brightSkyBlue();
    static Color title();
    static Color subtitle();
    static Color darkGray();
    static Color lightGray();
    static Color mediumGray();
    static Color veryLightGray();
    static Color background();
    static Color border();
    static Color lightBorder();
    static Color rhino();
    static Color placeholder();
    static Color close();
    static Color facebook();
    static Color twitter();
    static Color overlay();

private:
    constexpr Color(double r, double g, double b, double a, bool white)
        : m_r(r), m_g(g), m_b(b), m_a(a), m_white(white) {}
    double m_r = 0, m_g = 0, m_b = 0, m_a = 1;
    bool m_white = false;
};

} // namespace quillo
