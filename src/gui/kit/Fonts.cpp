#include "Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>
#include <QResource>
#include <QScreen>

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

// The family of the system's own copy of an embedded file: the same name, at the same size, among
// the fonts the font configuration knows. Empty when the system has none. Qt knows those fonts
// already, where registering the embedded bytes would read them once more.
QString familyOfSystemCopy(const QString& file, qint64 size) {
    const QByteArray suffix = '/' + file.toUtf8();
    const FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) != FcResultMatch ||
            !QByteArrayView(reinterpret_cast<const char*>(path)).endsWith(suffix) ||
            FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        const QString systemPath = QFile::decodeName(reinterpret_cast<const char*>(path));
        if (QFileInfo(systemPath).size() == size)
            return QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    return {};
}

// The family each font file is known under, looked up when a face of the file is first asked for
// (a process that shows no code never looks up the code face): the system's copy of the file
// where it has one, else the embedded file, registered then. An empty family marks a file that
// failed to load.
QString familyOfFile(const char* file) {
    static QHash<QString, QString> families;
    static std::mutex guard;
    const std::lock_guard lock(guard);
    const QString name = QString::fromLatin1(file);
    if (const auto found = families.constFind(name); found != families.cend())
        return *found;
    // The embedded files are stored uncompressed: their bytes are used where they lie.
    const QResource embedded(QStringLiteral(":/fonts/") + name);
    QString family = familyOfSystemCopy(name, embedded.size());
    if (family.isEmpty()) {
        family = QFontDatabase::applicationFontFamilies(
                     QFontDatabase::addApplicationFontFromData(embedded.uncompressedData()))
                     .value(0);
    }
    if (family.isEmpty())
        qCWarning(lcFonts) << "could not load the embedded font" << name;
    else
        preferEmojiAfter(family);
    return *families.insert(name, family);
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
            qfont.setFamilies({family});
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
