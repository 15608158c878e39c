#pragma once

#include "gui/kit/WebContent.h"

namespace quillo {

// Loads the web content plugin ("quillo_web") with the first web view, so that the web engine is
// mapped into the process with the first web page and never before.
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

    // Tests put web content of their own in place of the plugin's; nullptr puts the plugin back.
    static void setSharedForTesting(WebContent* content);
};

} // namespace quillo
