#include "Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>

#include <array>
#include <cmath>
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

// The family each embedded file registered under; a file that failed to load is missing.
QHash<QString, QString>& familiesByFile() {
    static QHash<QString, QString> families;
    return families;
}

const Face* faceNamed(const QString& name) {
    for (const Face& face : kFaces) {
        if (name == QLatin1String(face.name))
            return &face;
    }
    return nullptr;
}
} // namespace

void Fonts::registerFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        QStringList files;
        for (const Face& face : kFaces) {
            if (!files.contains(QLatin1String(face.file)))
                files.append(QString::fromLatin1(face.file));
        }
        for (const QString& file : files) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file);
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (families.isEmpty()) {
                qCWarning(lcFonts) << "could not load the embedded font" << file;
                continue;
            }
            familiesByFile().insert(file, families.first());
        }
    });
}

QString Fonts::familyFor(const QString& fontName) {
    registerFonts();
    const Face* face = faceNamed(fontName);
    return face ? familiesByFile().value(QString::fromLatin1(face->file)) : QString();
}

QFont Fonts::qfont(const Font& font) {
    registerFonts();
    QFont qfont;
    if (const Face* face = faceNamed(font.name())) {
        QStringList families;
        if (const QString family = familiesByFile().value(QString::fromLatin1(face->file));
            !family.isEmpty())
            families.append(family);
        families.append(QString::fromLatin1(kEmojiFamily));
        qfont.setFamilies(families);
        qfont.setWeight(face->weight);
        qfont.setItalic(face->italic);
    }
    qfont.setPixelSize(std::max(1, int(std::lround(font.pointSize()))));
    return qfont;
}

} // namespace quillo
