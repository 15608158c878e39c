/*
 * Chooses between opening and downloading the sibling application and picks the matching button
 * title key, querying Application for the installation on each call.
 */
#include "core/app/SiblingApplication.h"

#include "core/app/Application.h"

namespace quillo {

void SiblingApplication::openOrDownloadFrom(const std::optional<QString>& source,
                                            AlertPresenter& presenter) {
    if (Application::canOpenTavo())
        Application::openTavoFrom(source);
    else
        Application::downloadTavoFrom(source, presenter);
}

QString SiblingApplication::buttonTitleKey(Placement placement, bool installed) {
    // When the application is not installed, every placement gets the same download key; when it
    // is installed, only the explore tile has a key of its own.
    if (!installed)
        return QStringLiteral("DownloadTavo");
    return placement == Placement::exploreTile ? QStringLiteral("OpenInTavo")
                                               : QStringLiteral("OpenTavo");
}

QString SiblingApplication::buttonTitleKey(Placement placement) {
    return buttonTitleKey(placement, Application::canOpenTavo());
}

} // namespace quillo
