#pragma once

#include <QStringView>

namespace quillo {

// A string hash that is the same in every process and on every machine (unlike qHash, which is
// seeded per process): FNV-1a 64 over the text's UTF-16 code units, low byte first.
quint64 stableStringHash(QStringView text);

} // namespace quillo
