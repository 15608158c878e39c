#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace quillo::fuzz {

// Once per process, before the first input: a Qt application object, the application's folders
// and bundle in a temporary folder of the process's own (nothing outside it is touched), a UTC
// clock and an in-memory keychain. The bundle folder's path is returned.
const QString& setUp();

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace quillo::fuzz
