#pragma once

#include "SchemeProbe.h"

#include <QString>

namespace quillo {

// Asks the desktop's MIME database: `xdg-mime query default x-scheme-handler/<scheme>` names the
// handler's desktop file, or nothing when there is none. The program gets a fixed argument list
// and never a shell. A program that is missing, fails or takes too long answers "no handler".
class DesktopSchemeProbe final : public SchemeProbe {
public:
    // Tests point `program` at a stand-in for xdg-mime.
    explicit DesktopSchemeProbe(QString program = QStringLiteral("xdg-mime"));

    bool hasHandler(const QString& scheme) override;

    static constexpr int timeoutMs = 3000;

private:
    QString m_program;
};

} // namespace quillo
