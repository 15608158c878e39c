#pragma once

#include <QString>

namespace quillo {

// The weights of the rounded family. The font operations name their weight by text.
enum class FontWeight {
    light,
    book,
    medium,
    bold,
    lightItalic,
    bookItalic,
    mediumItalic,
    boldItalic,
};

// A font by its PostScript name and point size. The interface kit maps these names to the fonts
// it registers (the rounded family, the heading family, the code font).
//
// Mapping of the platform extension this class stands for:
//   UIFont(Quillo) -> boldWithSize, bookWithSize, bookItalicWithSize, mediumWithSize,
//                     circularBoldWithSize, code, title
class Font {
public:
    Font() = default;
    Font(QString name, double pointSize) : m_name(std::move(name)), m_pointSize(pointSize) {}

    const QString& name() const { return m_name; }
    double pointSize() const { return m_pointSize; }
    bool isBold() const;
    bool isItalic() const;

    static Font boldWithSize(double size);
    static Font bookWithSize(double size);
    static Font bookItalicWithSize(double size);
    static Font mediumWithSize(double size);
    static Font circularBoldWithSize(double size);
    // "Menlo-Regular": 15.5 points on phones, 17.5 on every other idiom.
    static Font code();
    // "GothamRounded-Book": 32 points off phones; on phones 20 when 320 points wide, else 24.
    static Font title();

    static inline const QString roundedPrefix = QStringLiteral("GothamRounded-");
    static inline const QString codeName = QStringLiteral("Menlo-Regular");
    static inline const QString circularBoldName = QStringLiteral("CircularStd-Bold");

    bool operator==(const Font&) const = default;

private:
    QString m_name;
    double m_pointSize = 0;
};

} // namespace quillo
