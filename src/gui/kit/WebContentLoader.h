#pragma once

#include "WebContent.h"

#include <QStringList>

namespace quillo {

// Loads the web content plugin ("quillo_web") on first use and only once, so that the web
// engine is mapped into the process with the first web page and never before. The plugin is
// looked for in "plugins" next to the executable, in "plugins" of its parent folder (where test
// and benchmark programs run from) and in the build tree's plugin folder.
//
// When the plugin cannot be loaded, a warning says why, once, and web views are replaced by a
// label saying that the page cannot be shown.
class WebContentLoader {
public:
    static constexpr double unavailableFontSize = 14;
    static constexpr int unavailableMargin = 16;

    // The plugin's factory, or nullptr when it cannot be loaded.
    static WebContent* shared();
    // A web view made by the plugin, or the label when there is none.
    static QWidget* createWebView(const WebContentOptions& options, QWidget* parent);

    // The folders searched, in order.
    static QStringList searchPaths();
    // Replaces the folders searched; takes effect only before the first load (tests).
    static void setSearchPaths(const QStringList& paths);
};

} // namespace quillo
