/*
 * Defines the constants that cannot be inline in the header: the list of course identifiers, the
 * service name used for stored tokens, and the privacy address, which is forwarded from
 * NetworkConstants.
 */
#include "core/constants/GeneralConstants.h"

#include "core/constants/NetworkConstants.h"

namespace quillo {

// Lists eight identifiers; a course added to the header is absent here until it is also listed.
QList<qint64> GeneralConstants::allTutorialIDs() {
    return {programmingTutorialID(), programmingTwoTutorialID(), CSSTutorialID(),
            swiftTutorialID(),       HTMLTutorialID(),           javaTutorialID(),
            JavaScriptTutorialID(),  hackingTutorialID()};
}

QString GeneralConstants::keychainAccessGroup() {
    return QStringLiteral("QUILLOTEAM.app.quillo.desktop");
}

QUrl GeneralConstants::privacyPolicyURL() {
    return NetworkConstants::privacyPolicyURL();
}

} // namespace quillo
