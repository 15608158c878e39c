#include "gui/kit/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>
#include <QScreen>

#include <array>
#include <cmath>

namespace quillo {

namespace {
Q_LOGGING_CATEGORY(lcFonts, "quillo.fonts")

struct Face {
    const char* name;
    const char* file;
    QFont::Weight weight;
    bool italic;
};

constexpr std::array<Face, 10> kFaces = {{
    {"GothamRounded-Light", "Quicksand-Light.ttf", QFont::Light, false},
    {"GothamRounded-LightItalic", "Quicksand-Light.ttf", QFont::Light, true},
    {"GothamRounded-Book", "Quicksand-Regular.ttf", QFont::Normal, false},
    {"GothamRounded-BookItalic", "Quicksand-Regular.ttf", QFont::Normal, true},
    {"GothamRounded-Medium", "Quicksand-Medium.ttf", QFont::Medium, false},
    {"GothamRounded-MediumItalic", "Quicksand-Medium.ttf", QFont::Medium, true},
    {"GothamRounded-Bold", "Quicksand-Bold.ttf", QFont::Bold, false},
    {"GothamRounded-BoldItalic", "Quicksand-Bold.ttf", QFont::Bold, true},
    {"CircularStd-Bold", "Quicksand-Bold.ttf", QFont::Bold, false},
    {"Menlo-Regular", "DejaVuSansMono.ttf", QFont::Normal, false},
}};
// Emoji come from the system's colour emoji font (a dependency of the application), by family:
// embedding it would read ten megabytes at every start. Named after each face, ahead of the
// system's other fonts, some of which draw emoji in black and white.
constexpr const char* kEmojiFamily = "Noto Color Emoji";

// The family each embedded file is registered under, all registered with the first font asked
// for. An empty family marks a file that failed to load.
QHash<QString, QString> registerEmbeddedFiles() {
    QHash<QString, QString> families;
    for (const Face& face : kFaces) {
        const QString file = QString::fromLatin1(face.file);
        if (families.contains(file))
            continue;
        const QString family =
            QFontDatabase::applicationFontFamilies(
                QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file))
                .value(0);
        if (family.isEmpty())
            qCWarning(lcFonts) << "could not load the embedded font" << file;
        families.insert(file, family);
    }
    return families;
}

QString familyOfFile(const char* file) {
    static const QHash<QString, QString> families = registerEmbeddedFiles();
    return families.value(QString::fromLatin1(file));
}

const Face* faceNamed(const QString& name) {
    for (const Face& face : kFaces) {
        if (name == QLatin1String(face.name))
            return &face;
    }
    return nullptr;
}
} // namespace

QString Fonts::familyFor(const QString& fontName) {
    const Face* face = faceNamed(fontName);
    return face ? familyOfFile(face->file) : QString();
}

void Fonts::setApplicationDefault() {
    constexpr double bodySize = 16;
    QApplication::setFont(qfont(Font::mediumWithSize(bodySize)));
}

namespace {
constexpr double pointsPerInch = 72;

double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96;
}
} // namespace

double Fonts::pixelSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize()
                                : font.pointSizeF() * logicalDpi() / pointsPerInch;
}

void Fonts::setPixelSize(QFont& font, double pixels) {
    if (pixels == std::floor(pixels))
        font.setPixelSize(int(pixels));
    else
        font.setPointSizeF(pixels * pointsPerInch / logicalDpi());
}

QFont Fonts::qfont(const Font& font) {
    QFont qfont;
    if (const Face* face = faceNamed(font.name())) {
        if (const QString family = familyOfFile(face->file); !family.isEmpty())
            qfont.setFamilies({family, QString::fromLatin1(kEmojiFamily)});
        qfont.setWeight(face->weight);
        qfont.setItalic(face->italic);
    }
    setPixelSize(qfont, std::max(1.0, font.pointSize()));
    // Unhinted, as on the phones the design comes from: advances scale with the size, and a glyph
    // is drawn without the hinter's pass, the dearest part of drawing it the first time.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

} // namespace quillo
