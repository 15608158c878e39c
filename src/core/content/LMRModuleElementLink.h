#pragma once

#include "core/content/LMRModuleElement.h"
#include "core/style/StyledText.h"

#include <QUrl>

#include <optional>

namespace quillo {

// A tappable text that opens its address; without an address that may be opened it is text only.
class LMRModuleElementLink final : public LMRModuleElement {
public:
    LMRModuleElementLink(StyledText attributedString, std::optional<QUrl> url)
        : m_attributedString(std::move(attributedString)), m_url(std::move(url)) {}

    const StyledText& attributedString() const { return m_attributedString; }
    const std::optional<QUrl>& url() const { return m_url; }
    QString description() const override;

private:
    StyledText m_attributedString;
    std::optional<QUrl> m_url;
};

} // namespace quillo
