#pragma once

#include "core/content/LMRModule.h"

namespace quillo {

// An embedded web page.
class LMRModuleWebView final : public LMRModule {
public:
    LMRModuleWebView(QString html, LMRModuleVisibility visibility);
    ~LMRModuleWebView() override;

    // The complete page to show.
    const QString& html() const { return m_html; }

private:
    QString m_html;
};

} // namespace quillo
