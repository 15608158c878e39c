#include "Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>
#include <QResource>

#include <array>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <mutex>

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
// embedding it would read ten megabytes at every start.
constexpr const char* kEmojiFamily = "Noto Color Emoji";

// Makes the emoji family the first fallback of `family`, ahead of the system's other fonts, some of
// which draw emoji in black and white. Set in the font configuration rather than named in each
// font: a font naming a second family has its whole fallback list looked up when it is first
// used, where a font of one family looks it up only for a text that needs a glyph it lacks.
void preferEmojiAfter(const QString& family) {
    const QByteArray rule =
        "<?xml version=\"1.0\"?><fontconfig><alias binding=\"strong\"><family>" +
        family.toHtmlEscaped().toUtf8() + "</family><accept><family>" + kEmojiFamily +
        "</family></accept></alias></fontconfig>";
    if (!FcConfigParseAndLoadFromMemory(
            FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rule.constData()), FcFalse))
        qCWarning(lcFonts) << "emoji may draw in black and white after" << family;
}

// The family each embedded file registered under, registered when a face of the file is first
// asked for (a process that shows no code never reads the code face); an empty family marks a file
// that failed to load.
QString familyOfFile(const char* file) {
    static QHash<QString, QString> families;
    static std::mutex guard;
    const std::lock_guard lock(guard);
    const QString name = QString::fromLatin1(file);
    if (const auto found = families.constFind(name); found != families.cend())
        return *found;
    // The embedded files are stored uncompressed: their bytes are used where they lie.
    const int id = QFontDatabase::addApplicationFontFromData(
        QResource(QStringLiteral(":/fonts/") + name).uncompressedData());
    const QStringList registered = QFontDatabase::applicationFontFamilies(id);
    if (registered.isEmpty())
        qCWarning(lcFonts) << "could not load the embedded font" << name;
    else
        preferEmojiAfter(registered.first());
    return *families.insert(name, registered.value(0));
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

QFont Fonts::qfont(const Font& font) {
    QFont qfont;
    if (const Face* face = faceNamed(font.name())) {
        if (const QString family = familyOfFile(face->file); !family.isEmpty())
            qfont.setFamilies({family});
        qfont.setWeight(face->weight);
        qfont.setItalic(face->italic);
    }
    qfont.setPixelSize(std::max(1, int(std::lround(font.pointSize()))));
    // Unhinted, as on the phones the design comes from: advances scale with the size, and a glyph
    // is drawn without the hinter's pass, the dearest part of drawing it the first time.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

} // namespace quillo
