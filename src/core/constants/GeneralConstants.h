#pragma once

#include <QString>
#include <QUrl>

namespace quillo {

// Fixed values of the application: course identifiers, the maker's application names and a few
// deployment values.
class GeneralConstants {
public:
    static constexpr qint64 programmingTutorialID() { return 45; }
    static constexpr qint64 programmingTwoTutorialID() { return 344; }
    static constexpr qint64 CSSTutorialID() { return 97; }
    // The application's own course.
    static constexpr qint64 swiftTutorialID() { return 127; }
    static constexpr qint64 HTMLTutorialID() { return 147; }
    static constexpr qint64 javaTutorialID() { return 159; }
    static constexpr qint64 JavaScriptTutorialID() { return 178; }
    static constexpr qint64 hackingTutorialID() { return 186; }

    // Every course identifier above, in declaration order.
    static QList<qint64> allTutorialIDs();

    static QString cellIdentifier() { return QStringLiteral("cell_identifier"); }
    static QString tavo() { return QStringLiteral("tavo"); }
    static QString quillo() { return QStringLiteral("quillo"); }
    static QString pindle() { return QStringLiteral("pindle"); }
    static QString unknown() { return QStringLiteral("unknown"); }

    // The service name under which the identity and refresh tokens are stored.
    static QString keychainAccessGroup();
    // The privacy section of the maker's legal page: the one page that the sign-up form's policy
    // text and the settings row both open (NetworkConstants::privacyPolicyURL).
    static QUrl privacyPolicyURL();
};

} // namespace quillo
