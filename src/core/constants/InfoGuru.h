#pragma once

#include <QString>

#include <optional>

namespace quillo {

// Facts about the application, read from the bundle's "resources/Info.json" on every call, and
// the maker's fixed contact addresses.
class InfoGuru {
public:
    // A text entry of the bundle's information, or nothing.
    static std::optional<QString> infoValue(const QString& key);
    static std::optional<QString> getAppName();
    // The short version, else the build version.
    static std::optional<QString> getAppVersionString();
    static QString getAppVersionFormatted();
    static QString systemVersion();
    static QString getAppCopyright();
    static QString getOfficialEmail();
    static QString getFeedbackEmail();
    static QString getSupportEmail();
    // The localised "DefaultShareTextTavo", a blank and the maker's website.
    static QString getShareText();
};

} // namespace quillo
