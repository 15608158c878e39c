#pragma once

#include <QString>

namespace quillo {

// Names of the application's experiments.
class ABConstants {
public:
    // The accessor keeps its historical spelling; the text is the experiment's name.
    static QString donwnloadTavo() { return QStringLiteral("download_tavo"); }
};

} // namespace quillo
