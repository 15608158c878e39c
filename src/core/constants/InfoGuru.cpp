/*
 * Answers facts about the application by reading the bundle's Info.json through Bundle and picking
 * out string entries, with no caching between calls. Version and share texts are passed through
 * Localization formats, and the system version comes from QSysInfo.
 */
#include "core/constants/InfoGuru.h"

#include "core/constants/NetworkConstants.h"
#include "core/platform/Bundle.h"
#include "core/platform/Localization.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

namespace quillo {

// Loads and parses the whole file on every call; an absent file, text that is not a JSON object
// (which reads as an empty object), a missing key or a non-string value all give nothing.
std::optional<QString> InfoGuru::infoValue(const QString& key) {
    const auto data = Bundle::dataForResource(QStringLiteral("Info"), QStringLiteral("json"),
                                              QStringLiteral("resources"));
    if (!data)
        return std::nullopt;
    const QJsonValue value = QJsonDocument::fromJson(*data).object().value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QString> InfoGuru::getAppName() {
    return infoValue(QStringLiteral("CFBundleDisplayName"));
}

std::optional<QString> InfoGuru::getAppVersionString() {
    // An empty but present short version still wins, because only an absent entry falls through to
    // the build version.
    if (auto version = infoValue(QStringLiteral("CFBundleShortVersionString")))
        return version;
    return infoValue(QStringLiteral("CFBundleVersion"));
}

QString InfoGuru::getAppVersionFormatted() {
    // With no version known, the format receives an empty argument instead of failing.
    return Localization::localizedFormat(QStringLiteral("VersionString"),
                                         {getAppVersionString().value_or(QString())});
}

QString InfoGuru::systemVersion() {
    return QSysInfo::productVersion();
}

QString InfoGuru::getAppCopyright() {
    return QStringLiteral("© 2026 Quillo Learning. All rights reserved.");
}

QString InfoGuru::getOfficialEmail() {
    return QStringLiteral("hello@quillo.app");
}
QString InfoGuru::getFeedbackEmail() {
    return QStringLiteral("feedback@quillo.app");
}
QString InfoGuru::getSupportEmail() {
    return QStringLiteral("support@quillo.app");
}

QString InfoGuru::getShareText() {
    // Added here, once for every language, so that what a friend receives leads somewhere.
    return Localization::localizedString(QStringLiteral("DefaultShareTextTavo")) + u' ' +
           NetworkConstants::tavoURL().toString();
}

} // namespace quillo
