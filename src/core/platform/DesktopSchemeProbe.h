#pragma once

#include "core/platform/Clock.h"
#include "core/platform/SchemeProbe.h"

#include <QHash>

#include <QString>

#include <chrono>

namespace quillo {

// Asks the desktop's MIME database: `xdg-mime query default x-scheme-handler/<scheme>` names the
// handler's desktop file, or nothing when there is none. The program gets a fixed argument list
// and never a shell. A program that is missing, fails or takes too long answers "no handler".
// An answer is kept for a few seconds by the process's clock: a screen of course tiles asks for
// every tile, and each query starts a program.
class DesktopSchemeProbe final : public SchemeProbe {
public:
    // Tests point `program` at a stand-in for xdg-mime.
    explicit DesktopSchemeProbe(QString program = QStringLiteral("xdg-mime"));

    bool hasHandler(const QString& scheme) override;

    static constexpr int timeoutMs = 3000;
    // Long enough for one screen's questions, short enough to notice an application installed
    // while this one runs.
    static constexpr std::chrono::seconds answerLifetime{5};

private:
    bool query(const QString& scheme) const;

    struct Answer {
        bool hasHandler = false;
        Instant askedAt;
    };

    QString m_program;
    QHash<QString, Answer> m_answers;
};

} // namespace quillo
