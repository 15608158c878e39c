#pragma once

#include "gui/kit/WebContent.h"

#include <QObject>

namespace quillo {

// The web content plugin: web views on Qt WebEngine. It links nothing of the application, so all
// it needs comes through the options.
class WebEngineContent final : public QObject, public WebContent {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuilloWebContent_iid)
    Q_INTERFACES(quillo::WebContent)
public:
    QWidget* createWebView(const WebContentOptions& options, QWidget* parent) override;
};

} // namespace quillo
