#pragma once

#include <QByteArray>

namespace quillo::standin {

// Bytes from the system's secure random source.
QByteArray randomBytes(int count);

// Compares in time that depends only on the lengths, so a signature or password hash cannot be
// guessed byte by byte from response times.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace quillo::standin
