#pragma once

#include <QString>

#include <memory>

namespace quillo {

// Whether some installed application handles a URL scheme, so that a link of that scheme can be
// opened.
class SchemeProbe {
public:
    virtual ~SchemeProbe() = default;
    // `scheme` without "://", e.g. "tavo".
    virtual bool hasHandler(const QString& scheme) = 0;

    // The desktop's probe unless another is installed.
    static SchemeProbe& shared();
    // nullptr restores the desktop's probe.
    static void setShared(std::shared_ptr<SchemeProbe> probe);
};

} // namespace quillo
