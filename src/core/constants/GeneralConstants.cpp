#include "core/constants/GeneralConstants.h"

namespace quillo {

QList<qint64> GeneralConstants::allTutorialIDs() {
    return {programmingTutorialID(), programmingTwoTutorialID(), CSSTutorialID(),
            swiftTutorialID(),       HTMLTutorialID(),           javaTutorialID(),
            JavaScriptTutorialID(),  hackingTutorialID()};
}

QString GeneralConstants::keychainAccessGroup() {
    return QStringLiteral("QUILLOTEAM.app.quillo.desktop");
}

QUrl GeneralConstants::privacyPolicyURL() {
    static const QUrl url(QStringLiteral("https://www.quillo.app/privacy"));
    return url;
}

} // namespace quillo
