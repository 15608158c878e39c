/*
 * Mixes in each UTF-16 unit as two bytes, low byte then high, each XORed in and then multiplied by
 * the prime.
 */
#include "core/platform/StringHash.h"

namespace quillo {

quint64 stableStringHash(QStringView text) {
    quint64 hash = 14695981039346656037ULL;
    constexpr quint64 prime = 1099511628211ULL;
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        hash = (hash ^ (unit & 0xFF)) * prime;
        hash = (hash ^ (unit >> 8)) * prime;
    }
    return hash;
}

} // namespace quillo
