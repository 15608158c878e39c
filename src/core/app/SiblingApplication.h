#pragma once

#include <QString>

#include <optional>

namespace quillo {

class AlertPresenter;

// The maker's sibling application as the course screens offer it: opened when it is installed,
// its store page otherwise. The check is made at the moment of the request, so a button titled
// before an installation change still does the right thing.
class SiblingApplication {
public:
    // Where the offer is shown: the explore tile's button, the promotion sheet's button, or the
    // first row of the settings.
    enum class Placement { exploreTile, promotionSheet, settingsRow };

    // Application::openTavoFrom when the sibling application can be opened, else
    // Application::downloadTavoFrom, each with the source; the presenter says when there is no
    // browser for the store page.
    static void openOrDownloadFrom(const std::optional<QString>& source, AlertPresenter& presenter);
    // The localisation key of a button that opens or downloads it.
    static QString buttonTitleKey(Placement placement, bool installed);
    // The same for the current installation state.
    static QString buttonTitleKey(Placement placement);
};

} // namespace quillo
