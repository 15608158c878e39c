/*
 * Resolves text keys to localised strings from per-language JSON tables in the bundle, keeping the
 * chosen language's table and the English one in a single static record. Each lookup goes through
 * loaded(), which rereads both tables whenever their recorded generation differs from the
 * bundle's. A replaced bundle or a new language therefore takes effect on the next lookup.
 */
#include "core/platform/Localization.h"

#include "core/platform/BreadcrumbLog.h"
#include "core/platform/Bundle.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace quillo {

namespace {

struct Tables {
    int generation = -1;
    QString language;
    QHash<QString, QString> current;
    QHash<QString, QString> english;
};

Tables& tables() {
    // The language starts as the language part of the system locale, e.g. "de_DE" gives "de".
    static Tables t{-1, QLocale::system().name().section(u'_', 0, 0), {}, {}};
    return t;
}

QHash<QString, QString> load(const QString& language) {
    QHash<QString, QString> table;
    const auto data = Bundle::dataForResource(language, QStringLiteral("json"),
                                              QStringLiteral("resources/strings"));
    if (!data)
        return table;
    const QJsonDocument doc = QJsonDocument::fromJson(*data);
    if (!doc.isObject()) {
        CrashLog(u"Localisation table %@ is not a JSON object", {language});
        return table;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Values that are not strings are skipped, so their keys fall back to English or to the
        // key itself.
        if (it.value().isString())
            table.insert(it.key(), it.value().toString());
    }
    return table;
}

const Tables& loaded() {
    Tables& t = tables();
    if (t.generation != Bundle::generation()) {
        t.generation = Bundle::generation();
        t.english = load(QStringLiteral("en"));
        // For English, an empty current table lets every lookup fall through to the English one.
        t.current = t.language == u"en" ? QHash<QString, QString>() : load(t.language);
    }
    return t;
}

} // namespace

QString Localization::localizedString(const QString& key) {
    const Tables& t = loaded();
    if (auto it = t.current.constFind(key); it != t.current.cend())
        return *it;
    if (auto it = t.english.constFind(key); it != t.english.cend())
        return *it;
    return key;
}

QString Localization::localizedFormat(const QString& key, std::initializer_list<FormatArg> args) {
    return format(localizedString(key), args);
}

void Localization::setLanguage(const QString& language) {
    tables().language = language;
    // Sets the value the tables start with, so the next lookup reloads them as the first one does.
    tables().generation = -1;
}

} // namespace quillo
