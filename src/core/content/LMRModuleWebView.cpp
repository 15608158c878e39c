/*
 * Builds web-view modules that keep the page's HTML as given.
 */
#include "core/content/LMRModuleWebView.h"

namespace quillo {

// A web view has no inline elements; its visibility comes from the caller.
LMRModuleWebView::LMRModuleWebView(QString html, LMRModuleVisibility visibility)
    : LMRModule({}, visibility), m_html(std::move(html)) {}

LMRModuleWebView::~LMRModuleWebView() = default;

} // namespace quillo
