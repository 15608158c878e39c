#pragma once

#include "gui/kit/WebContent.h"

#include <QObject>

namespace quillo {

// The web content plugin: web views on Qt WebEngine. It links nothing of the application, so all
// it needs comes through the options.
//
// The views draw in software, as the window's other widgets do. On OpenGL the first view would
// make the window composite through OpenGL, which the platform does by destroying the window and
// making it anew (a black or blinking window), and a view grown after its page loaded would keep
// showing the page at its first height.
class WebEngineContent final : public QObject, public WebContent {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilloWebContent_iid)
    Q_INTERFACES(quillo::WebContent)
public:
    // Before the first view: the engine's scene graph picks its renderer once.
    WebEngineContent();

    QWidget* createWebView(const WebContentOptions& options, QWidget* parent) override;
};

} // namespace quillo
