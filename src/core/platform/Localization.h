#pragma once

#include "core/platform/Format.h"

#include <QString>

namespace quillo {

// Key to text tables per language, read from "resources/strings/<language>.json" in the bundle.
// User-facing text is plain text.
class Localization {
public:
    // The text of the key in the current language, else in English, else the key itself.
    static QString localizedString(const QString& key);
    // The localised text of the key used as a format.
    static QString localizedFormat(const QString& key, std::initializer_list<FormatArg> args);

    // "en" unless set; tests and a command-line option may choose another.
    static void setLanguage(const QString& language);
};

// Shorthands for the many lookups of the screens and their flows.
inline QString localized(const QString& key) {
    return Localization::localizedString(key);
}
inline QString localized(const char* key) {
    return Localization::localizedString(QLatin1String(key));
}

} // namespace quillo
